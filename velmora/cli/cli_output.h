#pragma once
// Writing the CLI's texts: UTF-8 whatever the process locale, line breaks of
// the programs' messages (carriage returns) turned into newlines.
#include <QString>

namespace velmora::cli {

void printOut(const QString &text);
void printError(const QString &text);

// A message of the programs as a terminal line: each line without its leading blank.
QString messageForTerminal(const QString &text);

} // namespace velmora::cli
