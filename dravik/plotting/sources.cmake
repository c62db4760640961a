# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(dravik_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/plot_selection.cpp ${CMAKE_CURRENT_LIST_DIR}/plot_selection.h
  ${CMAKE_CURRENT_LIST_DIR}/charts.cpp ${CMAKE_CURRENT_LIST_DIR}/charts.h
  ${CMAKE_CURRENT_LIST_DIR}/axis_mapping.cpp ${CMAKE_CURRENT_LIST_DIR}/axis_mapping.h
  ${CMAKE_CURRENT_LIST_DIR}/record_source.cpp ${CMAKE_CURRENT_LIST_DIR}/record_source.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_readout.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_readout.h
  ${CMAKE_CURRENT_LIST_DIR}/path_index.cpp ${CMAKE_CURRENT_LIST_DIR}/path_index.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_common.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_common.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_layout.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_start.h
  ${CMAKE_CURRENT_LIST_DIR}/curve_sink.cpp ${CMAKE_CURRENT_LIST_DIR}/curve_sink.h
  ${CMAKE_CURRENT_LIST_DIR}/curve_decimation.cpp ${CMAKE_CURRENT_LIST_DIR}/curve_decimation.h
  ${CMAKE_CURRENT_LIST_DIR}/time_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trajectory_charts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resistor_power_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/power_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measured_overlay.cpp ${CMAKE_CURRENT_LIST_DIR}/measured_overlay.h)
