# The activity report: the report text, its entries and its file.
# Included from this folder's CMakeLists.txt.
add_library(ostrand_report STATIC activity_report.cpp)
target_include_directories(ostrand_report PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ostrand_report PUBLIC ostrand_paths ostrand_notice)
