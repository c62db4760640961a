# SPDX-License-Identifier: GPL-3.0-or-later
# vd_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest program registered with CTest. Window tests need no display:
# every test runs on Qt's offscreen platform in its own scratch folder.
# Our users run the C library's pl_PL.UTF-8 locale, so that is where every
# program runs; the plain build runs it once more under C.UTF-8 (`<name>_c`),
# as for a user without the Polish locale.
function(vd_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vd_test_support GTest::gtest)
  set(common_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${common_env};LANG=pl_PL.UTF-8;LC_ALL=pl_PL.UTF-8"
    TIMEOUT 600)
  if(NOT VD_SANITIZE)
    add_test(NAME ${T_NAME}_c COMMAND ${T_NAME})
    set_tests_properties(${T_NAME}_c PROPERTIES
      ENVIRONMENT "${common_env};LANG=C.UTF-8;LC_ALL=C.UTF-8"
      TIMEOUT 600)
  endif()
endfunction()

# vd_add_bench(NAME name SOURCES ... LIBS ... [TEST_ARGS ...])
# One Google Benchmark program, and a CTest entry (label "bench") that runs it
# once with a very short minimum time, so that a benchmark which hangs,
# crashes or reports an error fails the test run. TEST_ARGS (for instance a
# --benchmark_filter) keep that run short where the program measures large
# cases; they apply to the test only.
function(vd_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS;TEST_ARGS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  # Google Benchmark 1.8 wants the unit; 1.7 takes a plain number of seconds.
  if(benchmark_VERSION VERSION_GREATER_EQUAL 1.8)
    set(min_time 0.01s)
  else()
    set(min_time 0.01)
  endif()
  add_test(NAME ${B_NAME} COMMAND ${B_NAME} --benchmark_min_time=${min_time} ${B_TEST_ARGS})
  set_tests_properties(${B_NAME} PROPERTIES
    LABELS bench
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=pl_PL.UTF-8;LC_ALL=pl_PL.UTF-8"
    # SkipWithError leaves the exit status at 0; its report does not.
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    TIMEOUT 120)
endfunction()

# vd_layering_test(test root program dir...)
# A test that fails when a source below root/dir includes a QtWidgets header,
# a header of program/app or program/cli, or one of the common window code
# (common/ui, common/chrome).
function(vd_layering_test test root program)
  get_target_property(widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER widget_dirs INCLUDE REGEX "QtWidgets$")
  list(GET widget_dirs 0 widgets_dir)
  string(REPLACE ";" "\\;" dirs "${ARGN}")
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DPROGRAM=${program} -DDIRS=${dirs}
            -DWIDGETS_DIR=${widgets_dir} -P ${PROJECT_SOURCE_DIR}/cmake/CheckEngineLayering.cmake)
endfunction()

# vd_check_engine_layering(program dir...): the rule for a program's engine folders.
function(vd_check_engine_layering program)
  if(VD_BUILD_TESTS)
    vd_layering_test(${program}_engine_layering ${CMAKE_CURRENT_SOURCE_DIR} ${program} ${ARGN})
  endif()
endfunction()
