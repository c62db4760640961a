# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME velmora_charts_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp
  LIBS velmora_engine)
vd_add_bench(NAME velmora_measured_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/measured_bench.cpp
  LIBS velmora_engine
  TEST_ARGS --benchmark_filter=Read)
