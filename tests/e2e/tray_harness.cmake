# The tray harness of tray_test.py: a bare window with a live tray icon and an About
# box. Built beside the program, where the test looks for it.
add_executable(kelvane_tray_harness ${CMAKE_CURRENT_LIST_DIR}/tray_harness.cpp)
target_link_libraries(kelvane_tray_harness PRIVATE kelvane_platform_qt kelvane_resources)
set_target_properties(kelvane_tray_harness PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
