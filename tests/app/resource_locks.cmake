# Read by ctest after the discovered program tests have been added: the
# program scans every window and, from its first start on, writes its
# settings to the registry of the test prefix (the unlock code, the
# schedule's key), so these tests hold the settings store's lock as well.
# (A list cannot be handed through gtest_discover_tests' PROPERTIES.)
if(program_tests_TESTS)
  set_tests_properties(${program_tests_TESTS} PROPERTIES RESOURCE_LOCK "ostrand_registry;wine_desktop")
endif()
