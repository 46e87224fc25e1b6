# The history records are header-only: the target itself instantiates (and so
# instruments) their decoders; the timestamp and JSON value readers come instrumented
# from config.cmake, the summary reader from live.cmake.
cadro_add_fuzzer(fuzz_history_records fuzz_history_records.cpp)
