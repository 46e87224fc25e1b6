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
