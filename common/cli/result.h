// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a command of a command-line tool ends: the process's exit status, by
// the rule both tools give in their help.
namespace common::cli {

class Result {
public:
    static constexpr int kDone = 0;     // the work is done
    static constexpr int kFailed = 1;   // a wrong request (option, command) or a failed write
    static constexpr int kRefused = 2;  // data refused by a check, or a file that cannot be used

    // A command says its status as the number it stands for.
    constexpr Result(int exitStatus = kDone) : m_exitStatus(exitStatus) {}
    constexpr int exitStatus() const { return m_exitStatus; }
    constexpr operator int() const { return m_exitStatus; }

private:
    int m_exitStatus;
};

} // namespace common::cli
