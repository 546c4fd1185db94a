# Runs the driver on a script and checks what the player would see and what the save holds.
execute_process(COMMAND ${DRIVE} ${SCRIPT} WORKING_DIRECTORY ${DIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drive exited ${rc}\n${out}\n${err}")
endif()
string(REGEX MATCH "[^\n]*\"state\"[^\n]*" state "${out}")
foreach(expect
    "\"screen\":0"                                   # back on the start screen
    "\"musicMute\":true"                             # the pause screen's music switch
    "\"stars\":\\[0,0,0,0,0,0,0,0,0,0\\]"              # stars cleared in memory
    "\"progressArray\":\\[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\\]"  # the fresh game reached the store at once
    "\"starsArray\":\\[0,3,0,0,0,0,0,0,0,0\\]"         # the stars go with the next write, not this one
    "\"category\":\"Pause Screen\"|\"page\":\"Pause Screen\"")
  if(NOT state MATCHES "${expect}")
    message(FATAL_ERROR "state lacks ${expect}:\n${state}")
  endif()
endforeach()
