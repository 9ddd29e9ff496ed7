# Small helpers so each folder's CMakeLists stays a few lines long.

# farm_library(NAME SOURCES ... DEPS ...): a static library whose headers are included as
# "platform/scene/Node.h" (from src/) and whose dependencies are public.
function(farm_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY FARM_LIBRARIES ${name})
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
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
