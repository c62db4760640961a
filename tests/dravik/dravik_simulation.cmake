# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME dravik_simulation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/simulation/sim_fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/simulation/switching_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulation/simulation_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulation/results_file_test.cpp
  LIBS dravik_engine)
