# Opening the related-items lists of the text editing menu over the large folder.
add_executable(bench_related ${CMAKE_CURRENT_LIST_DIR}/bench_related.cpp)
target_link_libraries(bench_related PRIVATE quillmere_ui quillmere_core)
