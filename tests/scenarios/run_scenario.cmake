# Runs one scenario script on a fresh data folder. A script may hold several runs of the game on one
# save, separated by a line "# --- restart ---"; each part runs as its own process.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(READ ${SCRIPT} content)
string(REPLACE "# --- restart ---" ";" parts "${content}")
set(index 0)
foreach(part IN LISTS parts)
  math(EXPR index "${index} + 1")
  set(part_file ${DATA}/part${index}.efs)
  file(WRITE ${part_file} "${part}")
  execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} --script ${part_file}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT}, run ${index}, exited with ${result}")
  endif()
endforeach()
