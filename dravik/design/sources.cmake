# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(dravik_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/starter_design.cpp
  ${CMAKE_CURRENT_LIST_DIR}/starter_design.h
)
