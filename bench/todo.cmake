# The ToDo page of the window: showing it, sorting it, ticking an item.
add_executable(bench_todo ${CMAKE_CURRENT_LIST_DIR}/bench_todo.cpp)
target_link_libraries(bench_todo PRIVATE quillmere_ui quillmere_core Qt6::Test)
