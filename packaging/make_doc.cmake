# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one compressed document of the package: cmake -P make_doc.cmake with
#   -DOUTPUT=<name>.gz and either
#   -DSOURCE=<file>                       a file as it is (a page written by
#                                         hand, the changelog), or
#   -DHELP2MAN=<path> -DPROGRAM=<cli> -DINCLUDE=<file.h2m>
#                                         a manual page from the CLI's --help
#                                         and --version, its name line and
#                                         description from the include file
#                                         (help2man garbles a non-ASCII --name).
# Compressed as Debian wants them: gzip -9n, no name or time stamp inside.
cmake_minimum_required(VERSION 3.22)

get_filename_component(name ${OUTPUT} NAME_WLE)
set(plain ${OUTPUT}.tmp/${name})
file(MAKE_DIRECTORY ${OUTPUT}.tmp)

if(DEFINED HELP2MAN)
  # The tool runs under the sanitizers in such builds; its leaks at exit are
  # not the page's business. Headings in Polish come from help2man's own
  # catalogue.
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
  # The CLIs list their forms under a heading of their own ("Użycie:" and one
  # form per indented line); help2man makes its synopsis only of the GNU
  # form "Użycie: FORM" with "lub: FORM" lines below. A stand-in of the
  # tool's name hands help2man the list in that form and all else unchanged.
  get_filename_component(tool ${PROGRAM} NAME)
  set(stand_in ${OUTPUT}.tmp/${tool})
  file(WRITE ${stand_in} [=[#!/bin/sh
if [ "$1" != --help ]; then exec "$0.real" "$@"; fi
"$0.real" --help | awk '
  block == 0 && $0 == "Użycie:" { block = 1; forms = 0; next }
  block == 1 && /^$/ { block = 2; print "\n"; next }
  block == 1 && /^  [^ ]/ { sub(/^ +/, ""); gsub(/ +/, " "); printf "%s%s", (forms++ ? "\n   lub: " : "Użycie: "), $0; next }
  block == 1 { sub(/^ +/, ""); gsub(/ +/, " "); printf " %s", $0; next }
  { print }'
]=])
  file(CHMOD ${stand_in} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(CREATE_LINK ${PROGRAM} ${stand_in}.real SYMBOLIC)
  execute_process(
    COMMAND ${HELP2MAN} --locale=pl_PL.UTF-8 --no-info --section=1 --include=${INCLUDE}
            --output=${plain} ${stand_in}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed on ${PROGRAM}")
  endif()
  # help2man names the section of the --version notice in English only.
  file(READ ${plain} text)
  string(REPLACE "\n.SH COPYRIGHT\n" "\n.SH \"PRAWA AUTORSKIE\"\n" text "${text}")
  file(WRITE ${plain} "${text}")
else()
  configure_file(${SOURCE} ${plain} COPYONLY)
endif()

execute_process(COMMAND gzip -9n -c ${plain} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${plain}")
endif()
file(REMOVE_RECURSE ${OUTPUT}.tmp)
