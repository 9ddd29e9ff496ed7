add_executable(farm_bench ${CMAKE_CURRENT_LIST_DIR}/farm_bench.cpp)
target_link_libraries(farm_bench PRIVATE farm_game farm_backend_sdl benchmark::benchmark)
target_compile_definitions(farm_bench PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
