# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_estimate_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/estimate/known_motor.h
    ${CMAKE_CURRENT_LIST_DIR}/estimate/estimate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/estimate/input_files_test.cpp
  LIBS velmora_engine)
# velmora-cli estimate, run as a program.
if(TARGET velmora-cli)
  vd_add_test(NAME velmora_estimate_cli_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/estimate/known_motor.h
      ${CMAKE_CURRENT_LIST_DIR}/cli/estimate_cli_test.cpp
    LIBS velmora_engine)
  target_compile_definitions(velmora_estimate_cli_tests PRIVATE VELMORA_CLI_PATH="$<TARGET_FILE:velmora-cli>")
  add_dependencies(velmora_estimate_cli_tests velmora-cli)
endif()
