# SPDX-License-Identifier: GPL-3.0-or-later
# The simulate and csv commands of dravik-cli, called as functions and run.
vd_add_test(NAME dravik_cli
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cli/cli_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/output_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/design_cli_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/field_setting_test.cpp
  LIBS dravik_commands)
if(TARGET dravik-cli)
  target_compile_definitions(dravik_cli PRIVATE DRAVIK_CLI_PATH="$<TARGET_FILE:dravik-cli>")
  add_dependencies(dravik_cli dravik-cli)
endif()
