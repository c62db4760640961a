# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME dravik_plotting
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/plotting/plot_fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/plotting/plot_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/curve_decimation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/row_of_value_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_kinds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_robustness_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_readout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/path_index_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_comparison_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/chart_scene_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plotting/measured_overlay_test.cpp
  LIBS dravik_engine)
