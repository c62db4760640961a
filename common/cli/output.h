// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the command-line tools' texts: UTF-8 whatever the process locale,
// flushed at once so that output and messages keep their order in a terminal
// or a pipe.
#include <QString>
#include <cstdio>
#include <new>

namespace common::cli {

// The text as it stands.
void print(std::FILE *stream, const QString &text);
// The text and a newline.
void printLine(std::FILE *stream, const QString &text);

// The exit status of a tool whose work ended with `status`: `status` when
// everything printed on the standard output reached it (flushed here), else
// 1 after a Polish message on stderr, the way the system's own tools refuse
// to report success when their output was lost (a full disk, a closed pipe
// end, /dev/full).
int finishStandardOutput(int status);

// "Polecenie przerwane: za mało pamięci." on stderr, without allocating.
void printOutOfMemory();

// The exit status of `command`; when memory runs out on the way (a picture
// too large for the memory the process may take), 1 after a Polish message
// on stderr instead of an abort. Whatever the command was writing is
// discarded by the unwinding, as after any failure.
template <typename Command>
int runWithinMemory(Command &&command)
{
    try {
        return command();
    } catch (const std::bad_alloc &) {
        printOutOfMemory();
        return 1;
    }
}

// The windows' messages break lines with a carriage return and begin their
// lines with a blank; a terminal wants a newline and text from the first
// column. The same message as terminal lines (a carriage return, a line feed
// or both end a line), each line without its leading blank.
QString messageForTerminal(const QString &text);
// A message on stderr as terminal lines (messageForTerminal).
void printMessage(const QString &text);

} // namespace common::cli
