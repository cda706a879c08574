# Read by ctest after the discovered installer tests have been added (a list
# cannot be handed through gtest_discover_tests' PROPERTIES).
if(installer_test_TESTS)
  set_tests_properties(${installer_test_TESTS} PROPERTIES RESOURCE_LOCK "ostrand_registry;wine_desktop")
endif()
