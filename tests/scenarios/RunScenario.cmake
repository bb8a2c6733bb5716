# Runs one console script headless on a fresh store and compares standard
# output with the expected file. Extra arguments for the program may be
# given on the script's first line as "#! ARGS".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#! (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${PARKING} --headless --prefs ${WORK}/prefs.sqlite --exec ${SCRIPT} ${extra}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORK}/actual.txt "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- got ---\n${out}\n--- log ---\n${err}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
