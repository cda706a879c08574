# The activity report's tests: the report text, its entries and its file,
# in throwaway folders. Included from this folder's CMakeLists.txt.
add_executable(activity_report_test activity_report_test.cpp)
target_link_libraries(activity_report_test PRIVATE ostrand_report ostrand_fixture_support GTest::gtest_main)
gtest_discover_tests(activity_report_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
