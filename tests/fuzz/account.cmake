# Instrument the parsers the target reaches, so that libFuzzer's coverage guidance sees
# them, not only the harness. Only these sources: clang cannot instrument the coroutine
# code elsewhere in cadro_account ("Cannot represent a difference across sections").
set_source_files_properties(
    AppleWebAuthorization.cpp AuthDeepLink.cpp LinkComponents.cpp CredentialRules.cpp SocialProvider.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/account
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_account_links fuzz_account_links.cpp)
