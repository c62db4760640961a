# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_estimate_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/estimate/known_motor.h
    ${CMAKE_CURRENT_LIST_DIR}/estimate/estimate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/estimate/input_files_test.cpp
  LIBS velmora_engine)
