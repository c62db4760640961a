# SPDX-License-Identifier: GPL-3.0-or-later
# velmora-cli: its data options called as functions, its commands run.
vd_add_test(NAME velmora_cli_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/velmora_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/cli/cli_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/field_setting_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/estimate/known_motor.h
    ${CMAKE_CURRENT_LIST_DIR}/cli/estimate_cli_test.cpp
  LIBS velmora_commands)
if(TARGET velmora-cli)
  target_compile_definitions(velmora_cli_tests PRIVATE VELMORA_CLI_PATH="$<TARGET_FILE:velmora-cli>")
  add_dependencies(velmora_cli_tests velmora-cli)
endif()
