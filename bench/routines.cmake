add_executable(routines_bench ${CMAKE_CURRENT_LIST_DIR}/routines_bench.cpp)
target_link_libraries(routines_bench PRIVATE farm_time benchmark::benchmark)
