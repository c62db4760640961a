// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/save_flow.h"

#include "common/ui/file_types.h"

#include <QDir>
#include <QFileInfo>

namespace common::ui {

namespace {

// Anything under that very name, a link that leads nowhere included.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The name the file is written under once the dialog returned `choice`.
QString savedName(const SaveRequest &request, const SaveChoice &choice)
{
    if (!request.formatByExtension)
        return withTypeSuffix(choice.path, choice.fileType);
    const QStringList types = fileTypes(request.filter);
    const QString own = QFileInfo(choice.path).suffix().toLower();
    for (const QString &type : types) {
        if (!own.isEmpty() && typeSuffix(type).toLower() == own)
            return choice.path;
    }
    // An extension the writer does not know counts as none: the chosen
    // type's is added after it (after the first type's, if the chosen names none).
    QString stem = choice.path;
    while (stem.endsWith(u'.'))
        stem.chop(1);
    QString suffix = typeSuffix(choice.fileType);
    if (suffix.isEmpty())
        suffix = typeSuffix(types.value(0));
    return stem.isEmpty() || suffix.isEmpty() ? choice.path : stem + u'.' + suffix;
}

} // namespace

QString replaceQuestion(const QString &path)
{
    return QStringLiteral(" Plik ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())
        + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?");
}

QString writeFailure(const QString &path, const common::records::WriteResult &result)
{
    return result.ok ? QString() : common::records::writeFailureMessage(path, result);
}

void showWriteFailure(Prompts &prompts, QWidget *parent, const QString &message)
{
    prompts.message(parent, Icon::Error, common::records::writeFailureTitle(), message);
}

QString saveAs(Prompts &prompts, QWidget *parent, const SaveRequest &request, const FileWriter &write)
{
    const SaveChoice choice = prompts.saveFileName(parent, request.title, request.filter, request.start);
    if (choice.path.isEmpty())
        return {};
    const QString path = savedName(request, choice);
    // A link, a folder, a device, a FIFO or a read-only file is refused
    // before the question, which would only lead to the refusal.
    if (const QString problem = common::records::outputFileProblem(path); !problem.isEmpty()) {
        showWriteFailure(prompts, parent, writeFailure(path, {false, problem}));
        return {};
    }
    if (nameTaken(path)
        && prompts.message(parent, Icon::Question, QStringLiteral(" Pytanie."), replaceQuestion(path), Buttons::YesNo)
               != Answer::Yes)
        return {};
    // The writer replaces the old file only once the new one is whole, so a
    // failure leaves the earlier file as it was.
    if (const QString failure = write(path); !failure.isEmpty()) {
        showWriteFailure(prompts, parent, failure);
        return {};
    }
    return path;
}

} // namespace common::ui
