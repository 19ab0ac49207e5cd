# iCalendar export and import of the large folder, against schedule.dat.
add_executable(bench_ical ${CMAKE_CURRENT_LIST_DIR}/bench_ical.cpp)
target_link_libraries(bench_ical PRIVATE quillmere_core)
