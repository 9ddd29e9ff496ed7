# Small helpers so each folder's CMakeLists stays a few lines long.

# farm_library(NAME SOURCES ... DEPS ...): a static library whose headers are included as
# "platform/scene/Node.h" (from src/) and whose dependencies are public.
function(farm_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${FARM_LIBRARY_OPTIONS})
    set_property(GLOBAL APPEND PROPERTY FARM_LIBRARIES ${name})
    set_property(GLOBAL APPEND PROPERTY FARM_PCH_LIBRARIES ${name})
endfunction()

# farm_include_manifest(FILE): writes every farm_library's folder (relative to src/) and declared
# dependencies and sources, one "name|folder|dep,dep|source,source" line each, for
# cmake/CheckIncludes.cmake.
function(farm_include_manifest file)
    get_property(libraries GLOBAL PROPERTY FARM_LIBRARIES)
    set(text "")
    foreach(name IN LISTS libraries)
        get_target_property(dir ${name} SOURCE_DIR)
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${dir}")
        get_target_property(deps ${name} LINK_LIBRARIES)
        if(NOT deps)
            set(deps "")
        endif()
        string(REPLACE ";" "," deps "${deps}")
        get_target_property(sources ${name} SOURCES)
        set(names "")
        foreach(source IN LISTS sources)
            get_filename_component(source_name "${source}" NAME)
            list(APPEND names "${source_name}")
        endforeach()
        string(REPLACE ";" "," names "${names}")
        string(APPEND text "${name}|${folder}|${deps}|${names}\n")
    endforeach()
    file(WRITE "${file}" "${text}")
endfunction()

# farm_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(farm_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
    target_compile_options(${name} PRIVATE ${FARM_TEST_OPTIONS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
    set_property(GLOBAL APPEND PROPERTY FARM_PCH_TESTS ${name})
endfunction()

# Precompiled headers (FARM_PCH, on where ccache does not serve the build, as in CI): the standard
# library's common headers for the game's libraries, and those with GoogleTest and gMock for the
# tests. Each is compiled once per
# build folder, in a target of its own, and reused by every library or test; a target that links
# SDL (whose flags define _REENTRANT, which the C library's headers test) reuses a second copy
# compiled with SDL's flags. -Winvalid-pch tells when a target cannot use its copy.
set(FARM_PCH_STD <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdlib> <deque> <filesystem>
                 <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <random> <set> <sstream>
                 <stdexcept> <string> <string_view> <tuple> <unordered_map> <unordered_set> <utility>
                 <variant> <vector>)
set(FARM_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# farm_links_sdl(OUT TARGET): whether TARGET links SDL, itself or through a dependency.
function(farm_links_sdl out target)
    get_target_property(todo ${target} LINK_LIBRARIES)
    set(seen "")
    set(found OFF)
    while(todo)
        list(POP_FRONT todo dep)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
        if(dep MATCHES "^PkgConfig::SDL2")
            set(found ON)
            break()
        endif()
        if(NOT TARGET "${dep}" OR dep IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${dep})
        get_target_property(deps ${dep} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND todo ${deps})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# farm_pch_target(NAME SDL HEADERS...): the target NAME that compiles HEADERS once (with SDL's
# flags when SDL is ON, with GoogleTest's when the headers are the tests').
function(farm_pch_target name sdl)
    if(TARGET ${name})
        return()
    endif()
    # A source with no code of its own: the target is there for its precompiled header.
    set(source ${CMAKE_BINARY_DIR}/farm_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' own object: no code.\n")
    add_library(${name} OBJECT ${source})
    target_precompile_headers(${name} PRIVATE ${ARGN})
    if(sdl)
        target_link_libraries(${name} PRIVATE PkgConfig::SDL2)
    endif()
    # Each copy with the options of what uses it (an -O level changes what the header means).
    if("<gtest/gtest.h>" IN_LIST ARGN)
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
        target_compile_options(${name} PRIVATE ${FARM_TEST_OPTIONS})
    else()
        target_compile_options(${name} PRIVATE ${FARM_LIBRARY_OPTIONS})
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # The same bytes for the same headers, so that ccache can keep what uses them.
        target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# farm_precompiled_headers(): gives every farm_library and farm_test its shared precompiled
# header; called once, after every target is declared (the top CMakeLists).
function(farm_precompiled_headers)
    if(NOT FARM_PCH)
        return()
    endif()
    get_property(libraries GLOBAL PROPERTY FARM_PCH_LIBRARIES)
    get_property(tests GLOBAL PROPERTY FARM_PCH_TESTS)
    foreach(target IN LISTS libraries tests)
        farm_links_sdl(sdl ${target})
        if(target IN_LIST tests)
            set(pch farm_pch_tests)
            set(headers ${FARM_PCH_STD} ${FARM_PCH_TEST})
        else()
            set(pch farm_pch_std)
            set(headers ${FARM_PCH_STD})
        endif()
        if(sdl)
            string(APPEND pch _sdl)
        endif()
        farm_pch_target(${pch} ${sdl} ${headers})
        target_precompile_headers(${target} REUSE_FROM ${pch})
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endforeach()
endfunction()
