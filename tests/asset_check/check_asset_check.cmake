# Runs asset-check as CI does and checks its exit code and what it says.
function(asset_check expected_code expected_text)
  execute_process(COMMAND ${ASSET_CHECK} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "asset-check ${ARGN}: exit ${code}, expected ${expected_code}\n${out}${err}")
  endif()
  if(NOT out MATCHES "${expected_text}")
    message(FATAL_ERROR "asset-check ${ARGN} did not say '${expected_text}':\n${out}${err}")
  endif()
endfunction()

# Found as the game finds it: no --icons needed for a library that uses icons.
asset_check(0 "no faults" ${FIXTURES}/whole)
asset_check(1 "room.json: symbol 'room': field 'children\\[0\\].rotaton': unknown field" ${FIXTURES}/broken)
asset_check(1 "room.json: symbol 'room': field 'icon': draws one of the cast from icon 'deer'" ${FIXTURES}/cast_icon)
asset_check(1 "characters/fox/fox.json: symbol 'foxSit': field 'icon': a character's model draws icon 'fox'" ${FIXTURES}/model_icon)
asset_check(1 "1 fault" --icons ${FIXTURES}/no-such-icons.json ${FIXTURES}/whole)
