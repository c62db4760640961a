# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME dravik_plot_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_bench.cpp
  LIBS dravik_engine)
