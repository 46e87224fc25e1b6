# The tests that race threads on purpose, built and run under ThreadSanitizer by
# scripts/build.sh tsan and scripts/run-tsan-tests.sh: target name and path in the build.
TSAN_TESTS=(tst_practice_gate tst_practice_player tst_practice_player_no_daemon tst_practice_session)
TSAN_TEST_PATHS=(tests/practice/tst_practice_gate tests/practice/tst_practice_player
                 tests/practice/tst_practice_player_no_daemon tests/practice/tst_practice_session)
