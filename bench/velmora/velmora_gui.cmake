# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_bench(NAME velmora_gui_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/velmora_gui_bench.cpp
  LIBS velmora_windows)
