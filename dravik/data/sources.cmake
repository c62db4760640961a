# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(dravik_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drive_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_data.h
)
target_sources(dravik_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drive_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_form.h
  ${CMAKE_CURRENT_LIST_DIR}/drive_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_checks.h
  ${CMAKE_CURRENT_LIST_DIR}/drive_choices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_choices.h
  ${CMAKE_CURRENT_LIST_DIR}/drive_presets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_presets.h
  ${CMAKE_CURRENT_LIST_DIR}/drive_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drive_file.h
)
