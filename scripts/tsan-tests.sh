# The tests that race threads on purpose, built and run under ThreadSanitizer by
# scripts/build.sh tsan and scripts/run-tsan-tests.sh: target name and path in the build.
TSAN_TESTS=(tst_practice_gate)
TSAN_TEST_PATHS=(tests/practice/tst_practice_gate)
