// SPDX-License-Identifier: GPL-3.0-or-later
// "Zapisz jako..." as every window of both programs goes through it: the
// name, the question before replacing, the refusals and the failed write.
#include "common/records/files.h"
#include "common/ui/save_flow.h"
#include "support/fake_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using common::ui::Answer;
using common::ui::Icon;
using testing_support::PromptCall;

// Reads a whole file, or gives the marker "(nie ma)" when it cannot be opened, so a missing file
// never compares equal to expected contents.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nie ma)");
}

TEST(SaveFlow, AsksBeforeReplacingRefusesWhatCannotBeReplacedAndReportsAFailedWriteOnce)
{
    const QString data = QStringLiteral("Plik danych (*.ch1)");
    const QString charts = QStringLiteral("Obraz PNG (*.png);;Dokument PDF (*.pdf)");
    const QString pdf = QStringLiteral("Dokument PDF (*.pdf)");
    // Written: the writer ran and the file is there. Kept: nothing written, no error box. Refused:
    // an error box with no write. Failed: the writer ran and its failure is reported.
    enum Outcome { Written, Kept, Refused, Failed };
    // Each row is the name typed into the dialog, the filter offered, the type chosen, whether an
    // unknown extension takes the chosen type's suffix, the scripted reply to a replace question,
    // the outcome, and the name the file must end up under (null when none).
    const struct {
        const char *what;
        const char *typed;             // in the scratch folder; "" cancels the dialog
        QString filter;
        QString type;                  // chosen in the dialog
        bool formatByExtension;
        std::optional<Answer> answer;  // to the question before replacing, when one is asked
        Outcome outcome;
        const char *written;           // the name the file is written under
    } cases[] = {
        {"a new name", "nowy.ch1", data, data, false, {}, Written, "nowy.ch1"},
        {"an existing file, Nie", "stary.ch1", data, data, false, Answer::No, Kept, nullptr},
        {"an existing file, Tak", "stary.ch1", data, data, false, Answer::Yes, Written, "stary.ch1"},
        {"a link that leads nowhere", "link.ch1", data, data, false, {}, Refused, nullptr},
        {"a read-only file", "tylko.ch1", data, data, false, {}, Refused, nullptr},
        {"no extension", "silnik", data, data, false, {}, Written, "silnik.ch1"},
        {"no extension, the name of an existing file", "stary", data, data, false, Answer::No, Kept, nullptr},
        {"an extension of its own", "silnik.dat", data, data, false, {}, Written, "silnik.dat"},
        {"the format by extension: an unknown one", "wykres.v2", charts, pdf, true, {}, Written, "wykres.v2.pdf"},
        {"the format by extension: a known one", "wykres.png", charts, pdf, true, {}, Written, "wykres.png"},
        {"a folder that is not there", "brak/nowy.ch1", data, data, false, {}, Failed, nullptr},
        {"cancelled", "", data, data, false, {}, Kept, nullptr},
    };
    // Each row gets a fresh scratch folder holding stary.ch1 and tylko.ch1 with old contents, plus
    // link.ch1, so no row sees another row's files.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QDir folder(scratch.path());
        for (const char *name : {"stary.ch1", "tylko.ch1"}) {
            QFile old(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("stare dane");
        }
        // Owner read only, so saving over tylko.ch1 must be refused before any write.
        ASSERT_TRUE(QFile::setPermissions(folder.filePath(QStringLiteral("tylko.ch1")), QFileDevice::ReadOwner));
        // QFile::link(target, linkName) makes link.ch1 point to nigdzie, which is never created,
        // so the link leads nowhere.
        ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("nigdzie")), folder.filePath(QStringLiteral("link.ch1"))));

        testing_support::FakePrompts prompts;
        const QString typed = QString::fromLatin1(c.typed);
        // An empty typed name queues a null QString, which the scripted dialog returns as a
        // cancel. Any other name is made a full path in the scratch folder.
        prompts.fileNames.push_back(typed.isEmpty() ? QString() : folder.filePath(typed));
        prompts.fileTypes.push_back(c.type);
        // A reply is queued only where a replace question is expected; the box count check below
        // catches a question asked without one.
        if (c.answer)
            prompts.answers.push_back(*c.answer);
        QStringList writes;
        const common::ui::SaveRequest request{QStringLiteral("Zapisz jako..."), c.filter, folder.path(),
                                              c.formatByExtension};
        // The writer records every path it is given, writes through writeFileAtomically, and turns
        // that result into saveAs's failure report with writeFailure.
        const QString result = common::ui::saveAs(prompts, nullptr, request, [&writes](const QString &path) {
            writes << path;
            return common::ui::writeFailure(path, common::records::writeFileAtomically(path, "nowe dane"));
        });

        // The full expected path, or an empty string where saveAs must return no name (kept,
        // refused, failed or cancelled).
        const QString written = c.written ? folder.filePath(QString::fromLatin1(c.written)) : QString();
        EXPECT_EQ(result, written);
        // A name refused, kept or cancelled never reaches the writer.
        const QStringList expectedWrites = c.outcome == Written ? QStringList{written}
            : c.outcome == Failed                                ? QStringList{folder.filePath(typed)}
                                                                 : QStringList();
        // In the Failed row the writer gets the name as typed, brak/nowy.ch1, inside a folder that
        // does not exist.
        EXPECT_EQ(writes, expectedWrites);
        // What the folder holds: the new file, the old ones as they were,
        // no name typed without its extension, no temporary.
        QStringList names = {QStringLiteral("link.ch1"), QStringLiteral("stary.ch1"), QStringLiteral("tylko.ch1")};
        // A replaced stary.ch1 is already in the list, so only a new name is added. The folder
        // listing, hidden and system entries included, must match exactly, which catches a
        // leftover temporary or a file saved as typed without its suffix.
        if (c.written && !names.contains(QString::fromLatin1(c.written)))
            names << QString::fromLatin1(c.written);
        names.sort();
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                  names);
        if (c.written)
            EXPECT_EQ(contents(written), QByteArray("nowe dane"));
        // stary.ch1 keeps its old contents unless it is the very file this row replaces.
        if (!c.written || QByteArray(c.written) != "stary.ch1")
            EXPECT_EQ(contents(folder.filePath(QStringLiteral("stary.ch1"))), QByteArray("stare dane"));
        EXPECT_EQ(contents(folder.filePath(QStringLiteral("tylko.ch1"))), QByteArray("stare dane"));
        // The dangling link must still be a symbolic link after the refusal.
        EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("link.ch1"))).isSymLink());

        const auto dialogs = prompts.callsOf(PromptCall::Kind::SaveFile);
        // Every row opens exactly one save dialog, cancelled rows included, with the request's
        // title, filter and folder.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, QStringLiteral("Zapisz jako..."));
        EXPECT_EQ(dialogs[0].text, c.filter);
        EXPECT_EQ(dialogs[0].folder, folder.path());
        const auto boxes = prompts.callsOf(PromptCall::Kind::Message);
        const bool failure = c.outcome == Refused || c.outcome == Failed;
        // One question box when a reply was scripted, plus one error box for a refusal or a failed
        // write. The error box always comes last.
        ASSERT_EQ(boxes.size(), (c.answer ? 1u : 0u) + (failure ? 1u : 0u));
        if (c.answer) {
            const QString replaced = folder.filePath(QStringLiteral("stary.ch1"));
            EXPECT_EQ(boxes[0].icon, Icon::Question);
            EXPECT_EQ(boxes[0].buttons, common::ui::Buttons::YesNo);
            // Title and text each begin with a blank. The text breaks its two lines with a bare
            // '\r' and shows the path with native separators.
            EXPECT_EQ(boxes[0].title, QStringLiteral(" Pytanie."));
            EXPECT_EQ(boxes[0].text, QStringLiteral(" Plik ") + QDir::toNativeSeparators(replaced)
                                         + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?"));
        }
        if (failure) {
            const PromptCall &box = boxes.back();
            EXPECT_EQ(box.icon, Icon::Error);
            EXPECT_EQ(box.title, QStringLiteral(" Błąd zapisu pliku."));
            // The error text starts with the name as typed, not the suffixed one, and later
            // carries a line giving the reason.
            EXPECT_TRUE(box.text.startsWith(QStringLiteral(" Nie można zapisać pliku: ") + folder.filePath(typed)))
                << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("\n Przyczyna: "))) << box.text.toStdString();
        }
    }
}

} // namespace
