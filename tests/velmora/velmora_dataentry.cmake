# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_dataentry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/velmora_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/dataentry/data_checks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataentry/motor_file_test.cpp
  LIBS velmora_engine)
