# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(velmora_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/estimate.cpp ${CMAKE_CURRENT_LIST_DIR}/estimate.h)
