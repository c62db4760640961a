# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_export_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/velmora_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/export/spreadsheet_export_test.cpp
  LIBS velmora_engine)
