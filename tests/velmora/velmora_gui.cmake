vd_add_test(NAME velmora_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/gui_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/gui/frm_dane_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/dialogs_test.cpp
  LIBS velmora_windows)
