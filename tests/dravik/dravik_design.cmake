# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME dravik_design
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/design/starter_design_test.cpp
  LIBS dravik_engine)
