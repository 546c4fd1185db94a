# Runs the driver on a script and checks the state it prints last against the
# patterns of an expect file (one regular expression a line, # for comments;
# write . for a bracket: CMake lists cannot hold one).
execute_process(COMMAND ${DRIVE} ${SCRIPT} WORKING_DIRECTORY ${DIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drive exited ${rc}\n${out}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]*\"state\"[^\n]*" states "${out}")
list(GET states -1 state)
file(STRINGS ${DIR}/${EXPECT} patterns REGEX "^[^#]")
foreach(pattern ${patterns})
  if(NOT state MATCHES "${pattern}")
    message(FATAL_ERROR "state lacks ${pattern}:\n${state}")
  endif()
endforeach()
