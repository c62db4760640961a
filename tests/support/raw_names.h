// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the file system holds them: bytes, whatever the locale makes
// of them as text.
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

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

} // namespace testing_support
