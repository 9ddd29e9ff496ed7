add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE farm_backend_sdl benchmark::benchmark)
target_compile_definitions(render_bench PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
