#include "common/records/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace common::records {

ReadResult readHead(const QString &path, qint64 n)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        result.status = info.isDir() ? ReadStatus::Unreadable : ReadStatus::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    result.fileSize = file.size();
    result.bytes = file.read(n);
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() < n) {
        result.status = ReadStatus::TooShort;
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

ReadResult readAll(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {ReadStatus::Missing, {}, 0};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {ReadStatus::Unreadable, {}, 0};
    ReadResult result{ReadStatus::Ok, file.readAll(), file.size()};
    if (file.error() != QFileDevice::NoError)
        return {ReadStatus::Unreadable, {}, 0};
    return result;
}

WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

bool FileExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return false;
    const QStringList names = info.absoluteDir().entryList(QStringList{pattern}, QDir::Files | QDir::CaseSensitive);
    return !names.isEmpty();
}

QString writeFailureMessage(const QString &path, const WriteResult &result)
{
    QString text = QStringLiteral(" Nie można zapisać pliku: ") + QFileInfo(path).absoluteFilePath();
    if (!result.error.isEmpty())
        text += QStringLiteral("\n Przyczyna: ") + result.error;
    return text;
}

} // namespace common::records
