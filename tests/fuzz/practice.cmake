# Instrument the practice parsers the target reaches, so that libFuzzer's coverage
# guidance sees them. PracticeAPI.cpp holds coroutines, which clang cannot instrument.
set_source_files_properties(
    PracticeEvent.cpp StrictBase64.cpp PracticeMimeType.cpp PracticeVoice.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/practice
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_practice fuzz_practice.cpp)
