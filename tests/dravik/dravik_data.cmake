# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME dravik_data
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/data/example_data_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/drive_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/drive_checks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/drive_choices_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/drive_presets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/drive_data_test.cpp
  LIBS dravik_engine)
