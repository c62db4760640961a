# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_charts_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/charts/chart_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/charts/chart_procedure_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/charts/chart_readout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/charts/print_chart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/charts/measured_overlay_test.cpp
  LIBS velmora_engine)
