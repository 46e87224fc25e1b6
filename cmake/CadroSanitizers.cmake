option(CADRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CADRO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Line tables are enough for sanitizer reports and build much faster than full debug info.
    string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the few tests that race threads on purpose (scripts/build.sh tsan
# builds only those). It cannot be combined with AddressSanitizer.
option(CADRO_TSAN "Build with ThreadSanitizer" OFF)
if(CADRO_TSAN)
    if(CADRO_SANITIZE)
        message(FATAL_ERROR "CADRO_TSAN and CADRO_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
    add_link_options(-fsanitize=thread)
endif()

# Adds a GoogleTest executable linked to the shared test main. Tests are discovered when
# ctest runs, not at build time, so binaries that need a display never break the build.
#   cadro_add_gtest(NAME tst_x SOURCES a.cpp LIBS cadro_api [GUI | X11] [LABELS l] [ENV "A=B"] [PROPERTIES k v ...])
function(cadro_add_gtest)
    cmake_parse_arguments(T "GUI;X11" "NAME;ENV" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_X11)
        target_link_libraries(${T_NAME} PRIVATE cadro_test_main_x11)
    elseif(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE cadro_test_main_gui)
    else()
        target_link_libraries(${T_NAME} PRIVATE cadro_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    # scripts/test.sh exports QT_QPA_PLATFORM=offscreen for the whole run (discovery
    # included); a test that needs X passes -platform xcb itself.
    set(_props TIMEOUT 120)
    if(T_LABELS)
        list(APPEND _props LABELS ${T_LABELS})
    endif()
    if(T_ENV)
        # The entries travel through gtest_discover_tests' own list of properties: their
        # separators are escaped, or every entry after the first is taken for a property.
        string(REPLACE ";" "\\;" _env "${T_ENV}")
        list(APPEND _props ENVIRONMENT "${_env}")
    endif()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 30
        PROPERTIES ${_props} ${T_PROPERTIES})
endfunction()
