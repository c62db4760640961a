# SPDX-License-Identifier: GPL-3.0-or-later
# The windows of Dravik on the offscreen platform.
if(TARGET dravik_windows)
  file(GLOB DRAVIK_APP_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp ${CMAKE_CURRENT_LIST_DIR}/app/*.h)
  vd_add_test(NAME dravik_app_tests SOURCES ${DRAVIK_APP_TESTS} LIBS dravik_windows)
endif()
