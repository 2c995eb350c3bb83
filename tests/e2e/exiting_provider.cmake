# A provider library that calls exit() from a sample, named librsrc32.so in a folder of
# its own beside the program (build/test-providers/exiting), for lifecycle_test.py.
add_library(rsrc32_exiting SHARED ${CMAKE_CURRENT_LIST_DIR}/ExitingProvider.cpp)
set_target_properties(rsrc32_exiting PROPERTIES
    OUTPUT_NAME rsrc32 LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-providers/exiting)
