add_executable(contact_bench ${CMAKE_CURRENT_LIST_DIR}/contact_bench.cpp)
target_link_libraries(contact_bench PRIVATE farm_contact benchmark::benchmark)
