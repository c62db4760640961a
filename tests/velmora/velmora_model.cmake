# SPDX-License-Identifier: GPL-3.0-or-later
vd_add_test(NAME velmora_model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/velmora_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/model/family_computation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/characteristic_points_test.cpp
  LIBS velmora_engine)
