# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(dravik_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/results_file.cpp ${CMAKE_CURRENT_LIST_DIR}/results_file.h)
target_sources(dravik_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/switching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switching.h
  ${CMAKE_CURRENT_LIST_DIR}/simulation_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulation_run.h
)
