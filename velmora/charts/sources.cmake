# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(velmora_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chart_style.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_style.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_scale.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_scale.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_procedure.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_procedure.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_readout.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_readout.h
  ${CMAKE_CURRENT_LIST_DIR}/print_chart.cpp ${CMAKE_CURRENT_LIST_DIR}/print_chart.h
  ${CMAKE_CURRENT_LIST_DIR}/measured_overlay.cpp ${CMAKE_CURRENT_LIST_DIR}/measured_overlay.h)
