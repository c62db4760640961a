# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME velmora_estimate_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/estimate_bench.cpp
  LIBS velmora_engine)
