# Precompiled headers. Most of a unit's compile time goes to parsing the same Qt, QCoro and
# GoogleTest headers; each set below is compiled once, in a target of its own, and reused
# by every target that takes it (target_precompile_headers(REUSE_FROM)). A set holds only
# headers whose meaning does not depend on which Qt modules a target links, and each
# target that takes one links the set's libraries, so that its macros and include paths
# match (a precompiled header is used only where they do).

# cadro_add_pch(<name> LIBS <targets...> HEADERS <headers...>)
function(cadro_add_pch name)
    cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
    set(_source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${_source} CONTENT "// The unit that builds the precompiled headers of ${name}.\n")
    add_library(${name} OBJECT ${_source})
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    # Some libraries of the targets bring -pthread (which defines _REENTRANT) and some do
    # not: all take it, so that the macros match.
    target_compile_options(${name} PRIVATE -pthread)
    target_precompile_headers(${name} PRIVATE ${P_HEADERS})
    set_property(TARGET ${name} PROPERTY CADRO_PCH_LIBS ${P_LIBS})
endfunction()

# cadro_use_pch(<target> <pch>): <target> reuses the set <pch>.
function(cadro_use_pch target pch)
    if(NOT TARGET ${pch} OR CADRO_FUZZ)
        return()
    endif()
    get_target_property(_libs ${pch} CADRO_PCH_LIBS)
    target_link_libraries(${target} PRIVATE ${_libs})
    target_compile_options(${target} PRIVATE -pthread)
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# The sets of the product's static libraries, by directory: a QML module's library takes
# <ui>, any other <core>.
function(cadro_use_product_pch dir core ui)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target IN LISTS _targets)
        get_target_property(_type ${_target} TYPE)
        # Plugins and generated object libraries are a unit or two of generated code each.
        if(NOT _type STREQUAL "STATIC_LIBRARY" OR _target MATCHES "plugin$")
            continue()
        endif()
        get_target_property(_uri ${_target} QT_QML_MODULE_URI)
        if(_uri)
            cadro_use_pch(${_target} ${ui})
        else()
            cadro_use_pch(${_target} ${core})
        endif()
    endforeach()
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_subdir IN LISTS _subdirs)
        cadro_use_product_pch(${_subdir} ${core} ${ui})
    endforeach()
endfunction()

# A source kept out of the unity batches (its headers clash with Qt's, e.g. GLib's member
# `signals`) is kept out of the precompiled headers for the same reason. Run once all
# targets exist, over the tree under <dir>.
function(cadro_keep_unity_exceptions_out_of_pch dir)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target IN LISTS _targets)
        get_target_property(_reuse ${_target} PRECOMPILE_HEADERS_REUSE_FROM)
        if(NOT _reuse)
            continue()
        endif()
        get_target_property(_sources ${_target} SOURCES)
        foreach(_source IN LISTS _sources)
            # A relative name would be read against the directory of this call.
            get_filename_component(_source ${_source} ABSOLUTE BASE_DIR ${dir})
            get_source_file_property(_skip ${_source} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
            if(_skip)
                set_source_files_properties(${_source} DIRECTORY ${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endforeach()
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_subdir IN LISTS _subdirs)
        cadro_keep_unity_exceptions_out_of_pch(${_subdir})
    endforeach()
endfunction()
