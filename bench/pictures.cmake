add_executable(pictures_bench ${CMAKE_CURRENT_LIST_DIR}/pictures_bench.cpp)
target_link_libraries(pictures_bench PRIVATE farm_farmgen farm_game farm_backend_sdl farm_store benchmark::benchmark)
target_compile_definitions(pictures_bench PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
