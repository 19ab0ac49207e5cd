# The schedule manager page: listing each mode and sorting 10,000 rows.
add_executable(bench_manager ${CMAKE_CURRENT_LIST_DIR}/bench_manager.cpp)
target_link_libraries(bench_manager PRIVATE quillmere_search_ui Qt6::Test)
target_include_directories(bench_manager PRIVATE ${PROJECT_SOURCE_DIR})
