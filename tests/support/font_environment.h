// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An environment whose programs see only the given font files (none at all
// when the list is empty): a fontconfig configuration naming one folder of
// links to them, and the same folder as the offscreen platform's font folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class FontEnvironment {
public:
    explicit FontEnvironment(const QStringList &fontFiles)
    {
        const QString folder = m_dir.filePath(QStringLiteral("fonts"));
        m_ok = m_dir.isValid() && QDir().mkpath(folder);
        for (const QString &font : fontFiles)
            m_ok = m_ok && QFile::link(font, QDir(folder).filePath(QFileInfo(font).fileName()));
        QFile config(m_dir.filePath(QStringLiteral("fonts.conf")));
        m_ok = m_ok && config.open(QIODevice::WriteOnly);
        const QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                            "<fontconfig>\n%1  <cachedir>%2</cachedir>\n</fontconfig>\n")
                                 .arg(fontFiles.isEmpty() ? QString() : QStringLiteral("  <dir>%1</dir>\n").arg(folder),
                                      m_dir.filePath(QStringLiteral("cache")));
        m_ok = m_ok && config.write(text.toUtf8()) == text.toUtf8().size();
        config.close();
        m_environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        m_environment.insert(QStringLiteral("QT_QPA_FONTDIR"), folder);
    }
    bool ok() const { return m_ok; }
    const QProcessEnvironment &environment() const { return m_environment; }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

} // namespace testing_support
