# The reader of the single-instance channel, which takes bytes from other processes.
# Instrumented, so that libFuzzer's coverage guidance reaches it, not only the harness.
target_compile_options(cadro_instance PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
cadro_add_fuzzer(fuzz_instance_message fuzz_instance_message.cpp)
