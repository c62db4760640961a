# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DROOT=<source root> -DPROGRAM=<velmora|dravik> -DDIRS=<dir;dir>
#       -DWIDGETS_DIR=<the QtWidgets include folder> -P CheckEngineLayering.cmake
#
# Fails when a source file of an engine folder includes a QtWidgets header
# (<QWidget>, <QtWidgets/...>, <qlabel.h>, ...), a header of the program's
# windows or command-line tool (<program>/app/..., <program>/cli/...) or a header
# of the window code both programs share (common/ui/..., common/chrome/...).
# What the engine has to say to the user goes through common/messages.
cmake_minimum_required(VERSION 3.22)
file(GLOB widget_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
set(faults "")
foreach(dir ${DIRS})
  file(GLOB_RECURSE sources "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      get_filename_component(name "${header}" NAME)
      set(bad "")
      if(header MATCHES "^QtWidgets/" OR (NOT header MATCHES "/" AND name IN_LIST widget_headers))
        set(bad "a QtWidgets header")
      elseif(header MATCHES "(^|/)${PROGRAM}/(app|cli)/")
        set(bad "a header of the windows or the command-line tool")
      elseif(header MATCHES "(^|/)common/(ui|chrome)/")
        set(bad "a header of the common window code")
      endif()
      if(bad)
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        string(APPEND faults "  ${where}: #include ${header} (${bad})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The engine of ${PROGRAM} must not include widgets or window code:\n${faults}")
endif()
message(STATUS "engine of ${PROGRAM}: no widget or window includes in ${DIRS}")
