# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(velmora_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/motor_fields.cpp ${CMAKE_CURRENT_LIST_DIR}/motor_fields.h
  ${CMAKE_CURRENT_LIST_DIR}/scenario_fields.cpp ${CMAKE_CURRENT_LIST_DIR}/scenario_fields.h
  ${CMAKE_CURRENT_LIST_DIR}/accept_data.cpp ${CMAKE_CURRENT_LIST_DIR}/accept_data.h
  ${CMAKE_CURRENT_LIST_DIR}/motor_file.cpp ${CMAKE_CURRENT_LIST_DIR}/motor_file.h)
