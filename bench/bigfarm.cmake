# The farm at scale on generated saved farms (tools/farmgen); prints markdown tables.
add_executable(bigfarm_bench ${CMAKE_CURRENT_LIST_DIR}/bigfarm_bench.cpp)
target_link_libraries(bigfarm_bench PRIVATE farm_farmgen farm_backend_sdl SQLite::SQLite3)
target_compile_definitions(bigfarm_bench PRIVATE FARM_CONTENT_DIR="${FARM_CONTENT_DIR}")
