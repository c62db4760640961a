// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the test process in a current folder the system can no longer name,
// as a shell left in a deleted folder, or deep below a path longer than
// PATH_MAX, does; the folder current before comes back at the end.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

class InDeletedFolder {
public:
    InDeletedFolder() : m_before(QDir::currentPath())
    {
        QTemporaryDir scratch;
        scratch.setAutoRemove(false);
        const QByteArray path = QFile::encodeName(scratch.path());
        m_ok = scratch.isValid() && ::chdir(path.constData()) == 0 && ::rmdir(path.constData()) == 0;
    }
    ~InDeletedFolder() { QDir::setCurrent(m_before); }
    bool ok() const { return m_ok; }

private:
    QString m_before;
    bool m_ok = false;
};

class InTooLongFolder {
public:
    InTooLongFolder() : m_before(QDir::currentPath())
    {
        m_ok = m_base.isValid() && QDir::setCurrent(m_base.path());
        const std::string name(200, 'k');
        while (m_ok && m_depth * (name.size() + 1) <= PATH_MAX) {
            m_ok = ::mkdir(name.c_str(), 0700) == 0 && ::chdir(name.c_str()) == 0;
            ++m_depth;
        }
    }
    ~InTooLongFolder()
    {
        // Back up one level at a time: the full path is too long for any call.
        const std::string name(200, 'k');
        for (; m_depth > 0; --m_depth)
            if (::chdir("..") != 0 || ::rmdir(name.c_str()) != 0)
                break;
        QDir::setCurrent(m_before);
    }
    bool ok() const { return m_ok; }

private:
    QString m_before;
    QTemporaryDir m_base;
    int m_depth = 0;
    bool m_ok = false;
};

} // namespace testing_support
