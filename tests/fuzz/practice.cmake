# Instrument the practice parsers the target reaches, so that libFuzzer's coverage
# guidance sees them. PracticeAPI.cpp holds coroutines, which clang cannot instrument.
set_source_files_properties(
    PracticeEvent.cpp StrictBase64.cpp PracticeMimeType.cpp PracticeVoice.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/practice
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
set_source_files_properties(RetryAfterHint.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/CadroCore/api
    PROPERTIES COMPILE_OPTIONS "-fsanitize=fuzzer-no-link,address,undefined")
cadro_add_fuzzer(fuzz_practice fuzz_practice.cpp)

# The practice player's clip decoders, built from their sources here: the fuzz build makes
# only the core libraries, and the player's library needs PipeWire. Every source of a fuzz
# target is instrumented, our WAV reader and MPEG frame check included.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(OPUSFILE REQUIRED IMPORTED_TARGET opusfile)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
set(_clips ${PROJECT_SOURCE_DIR}/Cadro/practice)
cadro_add_fuzzer(fuzz_practice_clips fuzz_practice_clips.cpp
    ${_clips}/PlaybackFormat.cpp ${_clips}/WavClip.cpp ${_clips}/CodecClips.cpp ${_clips}/ClipDecoder.cpp)
target_link_libraries(fuzz_practice_clips PRIVATE PkgConfig::MPG123 PkgConfig::OPUSFILE PkgConfig::VORBISFILE)
