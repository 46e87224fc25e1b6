# Open JSON values and server timestamps. Instrument only their sources: clang cannot
# instrument the coroutine code elsewhere in cadro_api.
set_source_files_properties(
    JSONValue.cpp TolerantDate.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/api
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_api_values fuzz_api_values.cpp)
