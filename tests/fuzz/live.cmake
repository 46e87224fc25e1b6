# Instrument the parsers the targets reach (and the codec templates they instantiate), so
# that libFuzzer's coverage guidance sees them, not only the harness. Only these sources:
# clang cannot instrument the coroutine code elsewhere in cadro_live ("Cannot represent a
# difference across sections").
set_source_files_properties(
    LiveEvent.cpp SignalTiming.cpp LiveSummary.cpp TextTrim.cpp SetupBrief.cpp SetupContext.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/live
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
set_source_files_properties(DecimalInteger.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/common
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_live_event fuzz_live_event.cpp)
cadro_add_fuzzer(fuzz_live_templates fuzz_live_templates.cpp)
