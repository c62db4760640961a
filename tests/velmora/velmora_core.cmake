vd_add_test(NAME velmora_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/core_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/core/computation_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/data_checks_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/motor_file_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/export_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/cli_tests.cpp
  LIBS velmora_commands)
if(TARGET velmora-cli)
  target_compile_definitions(velmora_core_tests PRIVATE VELMORA_CLI_PATH="$<TARGET_FILE:velmora-cli>")
  add_dependencies(velmora_core_tests velmora-cli)
endif()
