# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME velmora_family_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/family_bench.cpp
  LIBS velmora_engine)
