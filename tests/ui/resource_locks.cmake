# Read by ctest after the discovered UI tests have been added: they use the
# registry of the test prefix and run monitoring ticks that inspect every
# browser window, so they hold both locks. (A list cannot be handed through
# gtest_discover_tests' PROPERTIES, which flattens it.)
if(ui_tests_TESTS)
  set_tests_properties(${ui_tests_TESTS} PROPERTIES RESOURCE_LOCK "ostrand_registry;wine_desktop")
endif()
