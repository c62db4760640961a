vd_add_test(NAME dravik_plot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/plot/plot_fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/plot/results_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot/plot_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot/chart_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot/chart_kinds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot/chart_robustness_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot/chart_memory_test.cpp
  LIBS dravik_engine)
