# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(velmora_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/estimate.h
  ${CMAKE_CURRENT_LIST_DIR}/input_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit.cpp ${CMAKE_CURRENT_LIST_DIR}/circuit.h
  ${CMAKE_CURRENT_LIST_DIR}/fitting.cpp ${CMAKE_CURRENT_LIST_DIR}/fitting.h
  ${CMAKE_CURRENT_LIST_DIR}/figures.cpp ${CMAKE_CURRENT_LIST_DIR}/figures.h
  ${CMAKE_CURRENT_LIST_DIR}/from_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/from_catalogue.cpp)
