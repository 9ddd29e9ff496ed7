add_executable(demo_bench ${CMAKE_CURRENT_LIST_DIR}/demo_bench.cpp)
target_link_libraries(demo_bench PRIVATE farm_demo farm_backend_sdl benchmark::benchmark)
target_compile_definitions(demo_bench PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
