# The 100-mission soak with its memory table: bench/soak in the build folder. The sanitized build makes
# it only when asked for (`make soak`), so a test run never waits for it.
if(EMBER_SANITIZE)
  set(soak_build EXCLUDE_FROM_ALL)
endif()
add_executable(soak ${soak_build} ${PROJECT_SOURCE_DIR}/bench/soak.cpp)
target_compile_options(soak PRIVATE ${EMBER_WARNINGS})
target_link_libraries(soak PRIVATE ember_app)
set_target_properties(soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
