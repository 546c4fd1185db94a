# Runs the viewer under Xvfb with a script and checks what it printed.
# -D WITH_XVFB=... VIEWER=... LIBRARY=... SYMBOL=... SCRIPT=... EXPECT=regex;regex...
execute_process(
  COMMAND ${WITH_XVFB} ${VIEWER} --icons "" --script ${SCRIPT} ${LIBRARY} ${SYMBOL}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "viewer ended with '${result}', not 0")
endif()
foreach(want IN LISTS EXPECT)
  if(NOT out MATCHES "${want}")
    message(FATAL_ERROR "viewer did not print '${want}'")
  endif()
endforeach()
