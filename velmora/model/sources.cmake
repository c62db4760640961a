# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(velmora_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/velmora_model.h
  ${CMAKE_CURRENT_LIST_DIR}/model_startup.cpp ${CMAKE_CURRENT_LIST_DIR}/model_startup.h
  ${CMAKE_CURRENT_LIST_DIR}/characteristic_point.cpp ${CMAKE_CURRENT_LIST_DIR}/characteristic_point.h
  ${CMAKE_CURRENT_LIST_DIR}/characteristic_points.cpp ${CMAKE_CURRENT_LIST_DIR}/characteristic_points.h
  ${CMAKE_CURRENT_LIST_DIR}/curve_labels.cpp ${CMAKE_CURRENT_LIST_DIR}/curve_labels.h
  ${CMAKE_CURRENT_LIST_DIR}/family_computation.cpp ${CMAKE_CURRENT_LIST_DIR}/family_computation.h)
