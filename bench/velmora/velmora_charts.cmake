# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME velmora_charts_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp
  LIBS velmora_engine)
