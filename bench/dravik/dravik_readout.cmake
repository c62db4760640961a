# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME dravik_readout_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/readout_bench.cpp
  LIBS dravik_engine)
