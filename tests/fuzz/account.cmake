# The parsers live in cadro_account: instrument it too, so that libFuzzer's coverage
# guidance reaches them and not only the harness.
target_compile_options(cadro_account PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
cadro_add_fuzzer(fuzz_account_links fuzz_account_links.cpp)
