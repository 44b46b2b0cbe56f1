# Runs a driver script in the game's window (no --headless) on a fresh save; fails on a non-zero exit
# or on any error line in the output. Its captures stay in the data folder for a person to look at.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${XVFB} ${GAME} --data-dir ${DATA} --script ${SCRIPT} WORKING_DIRECTORY ${DATA}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windowed script ${SCRIPT} exited with ${result}")
endif()
string(TOLOWER "${output}${errors}" everything)
if(everything MATCHES "error|exception|running the script headless")
  message(FATAL_ERROR "the windowed script ${SCRIPT} logged an error or did not open the window")
endif()
