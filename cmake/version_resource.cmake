# Gives a Windows program a version resource built from the project's
# version, so that every program and the installer show the same number.
#
#   ostrand_version_resource(TARGET "File description")
set(OSTRAND_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../ui/res/version.rc.in)
# Four numbers, as the resource and the manifest write a version.
set(OSTRAND_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," OSTRAND_VERSION_COMMAS "${OSTRAND_FILE_VERSION}")

function(ostrand_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  enable_language(RC)
  get_target_property(file_name ${target} OUTPUT_NAME)
  if(NOT file_name)
    set(file_name ${target})
  endif()
  set(OSTRAND_FILE_NAME ${file_name})
  set(OSTRAND_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${OSTRAND_VERSION_RESOURCE_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
