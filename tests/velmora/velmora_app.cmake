# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_app_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/app/gui_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/app/frm_dane_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/chart_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/measured_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/dialogs_test.cpp
  LIBS velmora_windows)
