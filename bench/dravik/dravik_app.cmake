# SPDX-License-Identifier: GPL-3.0-or-later
# The windows of Dravik, timed on the offscreen platform.
if(TARGET dravik_windows)
  file(GLOB DRAVIK_APP_BENCH CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp ${CMAKE_CURRENT_LIST_DIR}/app/*.h)
  vd_add_bench(NAME dravik_app_bench SOURCES ${DRAVIK_APP_BENCH} LIBS dravik_windows)
endif()
