# Runs ostrand-check for one case and compares what it prints and returns:
#   NAME.args  one argument per line; @DIR@ stands for the fixture folder
#   NAME.in    standard input (optional)
#   NAME.out   the exact standard output expected (optional)
#   NAME.rc    the exit code expected (optional, 0 by default); with a
#              non-zero code, standard error must be one line
# Variables: CHECK (the program), EMULATOR (empty natively), CASE, DIR.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${CASE}.args" raw_args)
set(args "")
foreach(arg IN LISTS raw_args)
  string(REPLACE "@DIR@" "${DIR}" arg "${arg}")
  list(APPEND args "${arg}")
endforeach()

set(input_option "")
if(EXISTS "${CASE}.in")
  set(input_option INPUT_FILE "${CASE}.in")
endif()
execute_process(COMMAND ${EMULATOR} "${CHECK}" ${args} ${input_option}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)

set(expected_code 0)
if(EXISTS "${CASE}.rc")
  file(STRINGS "${CASE}.rc" expected_code)
endif()
if(NOT code STREQUAL expected_code)
  message(FATAL_ERROR "exit code ${code}, expected ${expected_code}; stderr: ${errors}")
endif()
if(EXISTS "${CASE}.out")
  file(READ "${CASE}.out" expected_output)
  if(NOT output STREQUAL expected_output)
    message(FATAL_ERROR "output differs.\n--- got:\n${output}\n--- expected:\n${expected_output}")
  endif()
endif()
if(NOT expected_code EQUAL 0)
  string(REGEX MATCHALL "\n" error_lines "${errors}")
  list(LENGTH error_lines line_count)
  if(NOT line_count EQUAL 1 OR NOT output STREQUAL "")
    message(FATAL_ERROR "misuse must print one line on stderr and nothing on stdout; got stderr: ${errors}")
  endif()
endif()
