// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the file system holds them: bytes, whatever the locale makes
// of them as text. Listing a folder, making a file and running a command-line
// tool with such names.
#include "support/cli_run.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// The names in `folder`.
inline QSet<QByteArray> namesOnDisk(const QString &folder)
{
    QSet<QByteArray> names;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names.insert(QByteArray(entry->d_name));
        ::closedir(dir);
    }
    return names;
}

// Makes a new file at `path` holding `content`.
inline bool writeUnderBytes(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

// As runCli, with every argument given as the bytes the program receives in
// argv (QProcess would pass text through the locale's encoding, and a name
// that is not valid there would reach the program already changed).
inline CliRun runCliBytes(const QString &program, const QList<QByteArray> &args, const QString &workDir = QString(),
                          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> environmentBytes;
    for (const QString &entry : environment.toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(path.constData())};
    for (const QByteArray &arg : args)
        argv.push_back(const_cast<char *>(arg.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &entry : environmentBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    QProcess cli;
    if (!workDir.isEmpty())
        cli.setWorkingDirectory(workDir);
    // The child has its redirected outputs and working folder by now; it
    // becomes the program with these exact bytes (on failure QProcess's own
    // exec follows and reports it).
    cli.setChildProcessModifier([&argv, &envp] { ::execve(argv[0], argv.data(), envp.data()); });
    cli.start(program, {});
    return finishedRun(cli);
}

} // namespace testing_support
