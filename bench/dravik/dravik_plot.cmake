# SPDX-License-Identifier: GPL-3.0-or-later
# Its test run leaves out the long files but the shortest and the 64 MiB
# repeated run (every chart kind on it): seconds, not minutes.
vd_add_bench(NAME dravik_plot_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_bench.cpp
  LIBS dravik_engine
  TEST_ARGS "--benchmark_filter=BM_TimeChart(BuildAndRender|AllCurvesBuildAndRender|ComparedBuildAndRender|BuildOnly)$|BM_TimeChartLongFile/1048576/|BM_RepeatedRunChart/[1-5]/64/")
