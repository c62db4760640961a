# vd_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest program registered with CTest. Window tests need no display:
# every test runs on Qt's offscreen platform in its own scratch folder.
function(vd_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vd_test_support GTest::gtest)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 600)
endfunction()

# vd_add_bench(NAME name SOURCES ... LIBS ...)
function(vd_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# vd_layering_test(test root program dir...)
# A test that fails when a source below root/dir includes a QtWidgets header
# or a header of program/app or program/cli.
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
