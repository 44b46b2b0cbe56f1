# `--scene` with a name the game does not have exits 2 and names the scenes there are.
execute_process(COMMAND ${GAME} --headless --scene Nowhere --data-dir ${DATA} ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 2 OR NOT errors MATCHES "there is no scene named 'Nowhere'; the scenes are Game, Menu, Store, helicopeter")
  message(FATAL_ERROR "an unknown scene was not refused (exit ${result}):\n${errors}")
endif()
