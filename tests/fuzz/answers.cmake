# The readers of the service's answers, of what the settings file gives back and of the
# sign-in with Google. Only their own sources are instrumented: clang cannot instrument the
# coroutine code elsewhere in these libraries. Header-only records are instrumented where
# the targets instantiate their decoders.
set_source_files_properties(ErrorBody.cpp AuthRecords.cpp AppConfigAnswer.cpp SettingsFileFormat.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/api
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
set_source_files_properties(IdentityToken.cpp GoogleAnswer.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/account
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
set_source_files_properties(SessionCreateResponse.cpp SetupOptions.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/live
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
set_source_files_properties(OnboardingAnswers.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/onboarding
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_service_answers fuzz_service_answers.cpp)
cadro_add_fuzzer(fuzz_stored_settings fuzz_stored_settings.cpp)
cadro_add_fuzzer(fuzz_google_sign_in fuzz_google_sign_in.cpp)
