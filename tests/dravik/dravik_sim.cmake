vd_add_test(NAME dravik_sim
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/simulation/sim_fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/simulation/drive_data_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulation/switching_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulation/simulation_run_test.cpp
  LIBS dravik_engine)

# The simulate and csv commands of dravik-cli, called as functions.
vd_add_test(NAME dravik_sim_cli
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/simulation/sim_fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/simulation/sim_cli_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulation/output_files_test.cpp
  LIBS dravik_commands)
if(TARGET dravik-cli)
  target_compile_definitions(dravik_sim_cli PRIVATE DRAVIK_CLI_PATH="$<TARGET_FILE:dravik-cli>")
  add_dependencies(dravik_sim_cli dravik-cli)
endif()
