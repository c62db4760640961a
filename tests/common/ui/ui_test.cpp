// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the prompts: Qt's Polish catalogue and ours, message boxes that keep
// the lines of their text, the engines' messages in them, and the printer set-up dialog.
#include "common/ui/file_types.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/translations.h"
#include "support/fake_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;
using common::ui::QtPrompts;

// Runs `inspect` on the modal dialog a prompt opens, once it is on screen.
// `inspect` must close the dialog.
void whenModalShown(const std::function<void(QWidget *)> &inspect)
{
    // The timer has no parent. It ticks every 10 ms inside the event loop that the prompt's exec()
    // runs, and at the first sight of a visible modal it stops and deletes itself, so inspect runs
    // only once.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QWidget *modal = QApplication::activeModalWidget();
        // Waiting until the widget is visible lets the dialog finish showing and laying out before
        // inspect measures it.
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // inspect runs inside the modal's own loop. Only closing or answering the dialog ends that
        // loop and lets the prompt call return, which is why inspect must close it.
        inspect(modal);
    });
    poll->start();
}

// The caption a fresh Cancel button gets, which follows whichever translators are installed at
// that moment.
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(PolishCatalogue, StandardDialogsSpeakPolishOnceInstalled)
{
    // The English texts are read before installing, so the test proves the catalogue changed them,
    // not merely that some text came back.
    const QString englishCancel = cancelText();
    const QString englishLookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    ASSERT_TRUE(common::ui::installPolishTranslations(*QCoreApplication::instance()))
        << "qtbase_pl missing from Qt's translations folder (package qt6-translations-l10n)";
    EXPECT_EQ(cancelText(), QStringLiteral("Anuluj"));
    EXPECT_NE(englishCancel, cancelText());
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    EXPECT_NE(lookIn, englishLookIn);
    EXPECT_FALSE(lookIn.isEmpty());

    // The print dialog and its printer properties show no English text.
    const QStringList english{QStringLiteral("Pages"), QStringLiteral("Double Sided Printing"),
                              QStringLiteral("Off"), QStringLiteral("Long side binding"),
                              QStringLiteral("Short side binding"), QStringLiteral("Advanced"),
                              QStringLiteral("Print range"), QStringLiteral("Copies")};
    // Gathers the captions of buttons, group boxes, tabs and labels, where the print dialogs show
    // their fixed texts.
    const auto shownTexts = [](QWidget *dialog) {
        QStringList texts;
        for (auto *button : dialog->findChildren<QAbstractButton *>())
            texts << button->text();
        for (auto *group : dialog->findChildren<QGroupBox *>())
            texts << group->title();
        for (auto *tabs : dialog->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        for (auto *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    QStringList seen;
    whenModalShown([&](QWidget *modal) {
        seen << shownTexts(modal);
        // The printer properties button is found by object name. The inner watcher is set up
        // before the click, so it is already polling when the properties dialog opens.
        auto *properties = modal->findChild<QPushButton *>(QStringLiteral("properties"));
        // When the button is missing or disabled, only the main dialog's texts are collected.
        if (properties && properties->isEnabled()) {
            whenModalShown([&](QWidget *inner) {
                seen << shownTexts(inner);
                inner->close();
            });
            properties->click();
        }
        modal->close();
    });
    QPrinter printer;
    QPrintDialog print(&printer);
    // exec() returns once the inspector has closed the dialog.
    print.exec();
    EXPECT_TRUE(seen.contains(QStringLiteral("Drukowanie dwustronne"))) << qPrintable(seen.join(u'|'));
    EXPECT_TRUE(seen.contains(QStringLiteral("Zaawansowane"))) << qPrintable(seen.join(u'|'));
    for (const QString &text : english)
        EXPECT_FALSE(seen.contains(text)) << qPrintable(text);

    // Back to the source texts for the other tests.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(cancelText(), englishCancel);
}

TEST(MessageBox, EveryLineOfTheTextStaysOnOneLine)
{
    // Two lines are separated by a doubled '\r' for an empty row, and the lines are long enough
    // that a default box would wrap them.
    const QString information =
        QStringLiteral(" Regulacja U = var; U / f =const realizowana jest tylko \"w dół\".\r\r"
                       " Dla częstotliwości większej od 50 Hz znaczący wpływ na kształt charakterystyki\r"
                       " będą miały straty wentylatorowe (proporcjonalne do trzeciej potęgi prędkości).");
    const struct {
        Icon icon;
        Buttons buttons;
        QString text;
        Answer answer;
    } cases[] = {
        {Icon::Information, Buttons::Ok, information, Answer::Ok},
        {Icon::Question, Buttons::YesNo,
         QStringLiteral(" Plik /home/uzytkownik/pomiary/silniki/2024/SZUe54b_wersja_robocza.ch1 już istnieje.\r\n"
                        " Czy zamienić istniejący plik?"),
         Answer::No},
        {Icon::Error, Buttons::Ok, QStringLiteral(" Wprowadzono zbyt mały krok f.\n"
                                                  " Maksymalnie może być przedstawionych 10 przebiegów."),
         Answer::Ok},
    };
    for (const auto &c : cases) {
        QString shown = c.text;
        // "\r\n" is replaced first, then single '\r', so a Windows line end becomes one break, not
        // two.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // The empty line from "\r\r" is kept in the list and checked like the others.
        const QStringList lines = shown.split(u'\n');
        bool inspected = false;
        whenModalShown([&](QWidget *modal) {
            inspected = true;
            // qt_msgbox_label is the object name QMessageBox gives its text label.
            auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!label || !box) {
                ADD_FAILURE() << "not a message box";
                modal->close();
                return;
            }
            EXPECT_EQ(label->text(), shown);
            // Plain text, so a path or quotation marks in the message are never read as markup.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            const QFontMetrics metrics(label->font());
            // Each line must fit the label's width without being wrapped.
            for (const QString &line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
            // As many rows as the text has lines, no more.
            EXPECT_LT(label->sizeHint().height(), (lines.size() + 1) * metrics.lineSpacing());
            // The label gets at least the height it asks for, so no row is cut off.
            EXPECT_LE(label->sizeHint().height(), label->height());
            EXPECT_LE(modal->width(), modal->screen()->availableGeometry().width());
            const QList<QAbstractButton *> buttons = box->buttons();
            // An Ok box is answered with its first button. For Yes/No the "&Nie" button is
            // clicked, giving Answer::No.
            QAbstractButton *answer = buttons.value(0);
            if (c.buttons == Buttons::YesNo) {
                for (QAbstractButton *button : buttons) {
                    if (button->text() == QStringLiteral("&Nie"))
                        answer = button;
                }
            }
            ASSERT_NE(answer, nullptr);
            answer->click();
        });
        QtPrompts prompts;
        // Every row uses the title "Informacja"; only the icon, buttons and text differ.
        EXPECT_EQ(prompts.message(nullptr, c.icon, QStringLiteral("Informacja"), c.text, c.buttons), c.answer);
        EXPECT_TRUE(inspected);
    }
}

TEST(MessageBox, ALineWiderThanTheScreenWrapsInsideIt)
{
    // A run of 400 letters with no blank is wider than any screen. The box must stay within the
    // screen while the label grows taller.
    const QString text = QStringLiteral(" Nie można zapisać pliku ") + QString(400, u'x') + QStringLiteral(" teraz.");
    bool inspected = false;
    whenModalShown([&](QWidget *modal) {
        inspected = true;
        const QRect screen = modal->screen()->availableGeometry();
        EXPECT_LE(modal->width(), screen.width());
        auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // A label taller than two line spacings shows the long run was wrapped inside it instead
        // of widening the window.
        EXPECT_GT(label->height(), 2 * QFontMetrics(label->font()).lineSpacing());
        modal->close();
    });
    QtPrompts prompts;
    prompts.message(nullptr, Icon::Error, QStringLiteral(" Błąd"), text, Buttons::Ok);
    EXPECT_TRUE(inspected);
}

// Every Yes/No question of the programs asks before a file is replaced or
// deleted: Return and Escape answer "Nie" and keep it; "Tak" takes a click or
// its own key.
TEST(MessageBox, AQuestionDefaultsToTheAnswerThatKeepsTheFile)
{
    // A bare '\r' splits the question into two lines.
    const QString question = QStringLiteral(" Czy na pewno chcesz usunąć plik\r /tmp/Symulacja.ch ?");
    const struct {
        const char *action;  // a key, or the caption of the button clicked
        Answer answer;
    } cases[] = {
        {"Return", Answer::No},
        {"Escape", Answer::No},
        {"&Tak", Answer::Yes},
        {"&Nie", Answer::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        bool inspected = false;
        whenModalShown([&](QWidget *modal) {
            inspected = true;
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                modal->close();
                return;
            }
            ASSERT_NE(box->defaultButton(), nullptr);
            // "&Nie" is the default button, so Return gives No. Escape must also give No.
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Nie"));
            const QString action = QLatin1String(c.action);
            if (action == QLatin1String("Return") || action == QLatin1String("Escape")) {
                // The key goes straight to the box, which closes itself, so the inspector returns
                // without closing it.
                QTest::keyClick(box, action == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            // Clicks the button whose caption, mnemonic ampersand included, matches the row.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == action)
                    button->click();
            }
        });
        QtPrompts prompts;
        EXPECT_EQ(prompts.message(nullptr, Icon::Question, QStringLiteral(" Pytanie."), question, Buttons::YesNo),
                  c.answer);
        EXPECT_TRUE(inspected);
    }
}

// An engine's message reaches its box whole, with the icon of its kind and an
// OK button; where the window goes afterwards is the window's business.
TEST(MessageBox, AnEnginesMessageShowsWithTheIconOfItsKind)
{
    using common::messages::MessageKind;
    using testing_support::PromptCall;
    // Each engine message kind maps to exactly one icon.
    const std::pair<MessageKind, Icon> kinds[] = {
        {MessageKind::Error, Icon::Error},
        {MessageKind::Warning, Icon::Warning},
        {MessageKind::Information, Icon::Information},
    };
    for (const auto &[kind, icon] : kinds) {
        testing_support::FakePrompts prompts;
        // One Ok is queued for the single box the message opens.
        prompts.answers.push_back(Answer::Ok);
        common::messages::Message message;
        message.text = QStringLiteral(" Należy zaznaczyć co najmniej jedno pole wyboru\r momentu obciążenia.");
        message.title = QStringLiteral(" Błąd danych");
        message.kind = kind;
        // page and field are set to show that only the title, the text and a kind-based icon reach
        // the prompt, with Ok as the only button.
        message.page = 6;
        message.field = QStringLiteral("TxtLoadA");
        EXPECT_EQ(common::ui::showMessage(prompts, nullptr, message), Answer::Ok);
        // Exactly one prompt call per message, so a message is never split into several boxes.
        ASSERT_EQ(prompts.calls.size(), 1u);
        const PromptCall &call = prompts.calls[0];
        EXPECT_EQ(call.kind, PromptCall::Kind::Message);
        EXPECT_EQ(call.icon, icon);
        EXPECT_EQ(call.buttons, Buttons::Ok);
        EXPECT_EQ(call.title, message.title);
        EXPECT_EQ(call.text, message.text);
    }
}

TEST(InputBox, KeepsItsTitleWholeAndSaysInOneLineWhatTheAnswerMayHold)
{
    // The title starts with a blank, which the window must keep.
    const QString title = QStringLiteral(" Wprowadź nazwę pliku");
    const QString hint = QStringLiteral("Zostają litery (bez Q, V, Ę, Ń), cyfry, spacje i „-”, do 32 znaków.");
    // An empty hint means no hint label at all. Cancel gives nullopt whatever was typed.
    const struct {
        QString hint;
        bool accept;
        std::optional<QString> answer;
    } cases[] = {
        {hint, true, QStringLiteral("Symulacja 2")},
        {hint, false, std::nullopt},
        {QString(), true, QStringLiteral("Symulacja 2")},
    };
    for (const auto &c : cases) {
        bool inspected = false;
        whenModalShown([&](QWidget *modal) {
            inspected = true;
            EXPECT_EQ(modal->windowTitle(), title);
            // The window manager's bold title, its icon and buttons fit.
            EXPECT_GE(modal->width(), QtPrompts::titleRoom(modal, title));
            auto *prompt = modal->findChild<QLabel *>(QStringLiteral("InputPrompt"));
            auto *field = modal->findChild<QLineEdit *>(QStringLiteral("InputText"));
            auto *note = modal->findChild<QLabel *>(QStringLiteral("InputHint"));
            if (!prompt || !field) {
                ADD_FAILURE() << "not the input box";
                modal->close();
                return;
            }
            EXPECT_EQ(prompt->text(), QStringLiteral("Nazwa pliku:"));
            EXPECT_EQ(prompt->buddy(), field);
            // The default text arrives fully selected, so typing replaces it.
            EXPECT_EQ(field->text(), QStringLiteral("Symulacja"));
            EXPECT_EQ(field->selectedText(), QStringLiteral("Symulacja"));
            EXPECT_EQ(note != nullptr, !c.hint.isEmpty());
            if (note) {
                EXPECT_EQ(note->text(), c.hint);
                const QFontMetrics metrics(note->font());
                // The hint must fit on one line: the label is at least as wide as the text and
                // lower than two line spacings.
                EXPECT_GE(note->contentsRect().width(), metrics.horizontalAdvance(c.hint));
                EXPECT_LT(note->height(), 2 * metrics.lineSpacing());
                EXPECT_TRUE(note->isVisible());
            }
            EXPECT_LE(modal->width(), modal->screen()->availableGeometry().width());
            // The text set here is what input() must return when OK is pressed.
            field->setText(QStringLiteral("Symulacja 2"));
            auto *buttons = modal->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QtPrompts prompts;
        EXPECT_EQ(prompts.input(nullptr, title, QStringLiteral("Nazwa pliku:"), QStringLiteral("Symulacja"), c.hint),
                  c.answer);
        EXPECT_TRUE(inspected);
    }
}

TEST(PrinterSetup, ConfirmsWithApplyAndOffersAPdfInTheWorkFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The expected file is the printer's document name plus ".pdf", inside the folder given to
    // QtPrompts.
    const QString expected = QDir(folder.path()).absoluteFilePath(QStringLiteral("Velmora_wydruk.pdf"));
    QPrinter printer;
    printer.setDocName(QStringLiteral("Velmora_wydruk"));
    bool inspected = false;
    whenModalShown([&](QWidget *modal) {
        inspected = true;
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Drukowanie - właściwości"));
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        auto *file = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *printers = modal->findChild<QComboBox *>(QStringLiteral("printers"));
        if (!buttons || !file || !printers) {
            ADD_FAILURE() << "the print dialog's parts were not found";
            modal->close();
            return;
        }
        QPushButton *accept = buttons->button(QDialogButtonBox::Ok);
        ASSERT_NE(accept, nullptr);
        // The accept button carries printerSetupAcceptText, and neither the English nor the Polish
        // word for printing.
        EXPECT_EQ(accept->text(), QtPrompts::printerSetupAcceptText());
        EXPECT_FALSE(accept->text().contains(QStringLiteral("Print"), Qt::CaseInsensitive));
        EXPECT_FALSE(accept->text().contains(QStringLiteral("Drukuj"), Qt::CaseInsensitive));
        // The PDF printer is the last entry of the list.
        printers->setCurrentIndex(printers->count() - 1);
        // Choosing the PDF entry must fill the file field with the document name in the work
        // folder.
        EXPECT_EQ(file->text(), expected);
        accept->click();
    });
    QtPrompts prompts(folder.path());
    // printerSetup returns true on accept, and the printer is then left set to write a PDF to that
    // file.
    EXPECT_TRUE(prompts.printerSetup(nullptr, printer, QStringLiteral("Drukowanie - właściwości")));
    EXPECT_TRUE(inspected);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(QFileInfo(printer.outputFileName()).absoluteFilePath(), expected);
}

TEST(SaveDialog, ReportsTheNameAsTypedAndTheFileTypeChosen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = QStringLiteral("Dokument PDF (*.pdf)");
    bool inspected = false;
    whenModalShown([&](QWidget *modal) {
        inspected = true;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "not a file dialog";
            modal->close();
            return;
        }
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList({QStringLiteral("Obraz PNG (*.png)"), QStringLiteral("Rysunek wektorowy SVG (*.svg)"), pdf}));
        dialog->selectNameFilter(pdf);
        // Typed into the name box, as the user does.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "no name box";
            dialog->reject();
            return;
        }
        // The name is typed without an extension. The result keeps it as typed, and fileType
        // reports the chosen filter separately for the caller to use.
        name->setText(QStringLiteral("wykres"));
        // accept is called as a slot through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QtPrompts prompts;
    const common::ui::SaveChoice choice =
        prompts.saveFileName(nullptr, QStringLiteral("Zapisz wykres jako..."),
                             QStringLiteral("Obraz PNG (*.png);;Rysunek wektorowy SVG (*.svg);;Dokument PDF (*.pdf)"),
                             folder.path());
    EXPECT_TRUE(inspected);
    EXPECT_EQ(choice.path, QDir(folder.path()).absoluteFilePath(QStringLiteral("wykres")));
    EXPECT_EQ(choice.fileType, pdf);
}


TEST(OpenWithDesktop, AFileTypeWithoutAnApplicationIsNotOpened)
{
    // A desktop whose table of applications knows only spreadsheets.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A script named xdg-mime, placed first on PATH, prints an application only when its third
    // argument is the spreadsheet type, and prints nothing for any other type.
    QFile query(bin.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    query.write("#!/bin/sh\ncase \"$3\" in application/vnd.ms-excel) echo calc.desktop ;; esac\n");
    query.close();
    // Owner execute permission lets the shell run the script as a command found on PATH.
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Prepending the folder puts the script ahead of any installed xdg-mime; PATH is restored at
    // the end of the test.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    // .xls resolves to the type the script answers; for tabele.qqq the script prints nothing, so
    // there is no application.
    EXPECT_TRUE(QtPrompts::hasDesktopApplication(bin.filePath(QStringLiteral("Velmora_U = Var.xls"))));
    EXPECT_FALSE(QtPrompts::hasDesktopApplication(bin.filePath(QStringLiteral("tabele.qqq"))));
    QtPrompts prompts;
    // With no application, openWithDesktop returns false without opening anything.
    EXPECT_FALSE(prompts.openWithDesktop(bin.filePath(QStringLiteral("tabele.qqq"))));
    qputenv("PATH", path);
}

TEST(FileDialogFilter, PairsBecomeTheDialogsOwnForm)
{
    using common::ui::QtPrompts;
    // A "description|patterns" pair becomes "description (patterns)" with ';' turned into blanks
    // and pairs joined by ";;". A description that already shows its pattern is not given it
    // twice, and text already in the dialog's form passes through unchanged.
    EXPECT_EQ(QtPrompts::dialogFilter(QStringLiteral("Plik danych (*.ch2)|*.ch2")),
              QStringLiteral("Plik danych (*.ch2)"));
    EXPECT_EQ(QtPrompts::dialogFilter(QStringLiteral("Dane|*.ch1;*.ch2|Wszystkie|*")),
              QStringLiteral("Dane (*.ch1 *.ch2);;Wszystkie (*)"));
    EXPECT_EQ(QtPrompts::dialogFilter(QStringLiteral("Obraz PNG (*.png);;Dokument PDF (*.pdf)")),
              QStringLiteral("Obraz PNG (*.png);;Dokument PDF (*.pdf)"));
}


TEST(FileTypes, ANameTakesTheChosenTypesExtensionOnlyWhenItHasNone)
{
    using common::ui::withTypeSuffix;
    const QString data = QStringLiteral("Plik danych (*.ch1)");
    // The type's first pattern gives the suffix ("Dane (*.ch1 *.ch2)" -> .ch1), while "*" or an
    // empty type gives none. A trailing bare dot counts as no extension, a dot in a folder name is
    // ignored, ".ch1" on its own stays as it is, and an empty path stays empty.
    const struct {
        const char *path;
        QString type;
        const char *expected;
    } cases[] = {
        {"/praca/silnik1", data, "/praca/silnik1.ch1"},
        {"/praca/silnik1.", data, "/praca/silnik1.ch1"},
        {"/praca/silnik1.dat", data, "/praca/silnik1.dat"},
        {"/praca/v1.5/silnik1", data, "/praca/v1.5/silnik1.ch1"},
        {"/praca/.ch1", data, "/praca/.ch1"},
        {"/praca/silnik1", QStringLiteral("Dane (*.ch1 *.ch2)"), "/praca/silnik1.ch1"},
        {"/praca/silnik1", QStringLiteral("Wszystkie (*)"), "/praca/silnik1"},
        {"/praca/silnik1", QString(), "/praca/silnik1"},
        {"", data, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withTypeSuffix(QString::fromUtf8(c.path), c.type), QString::fromUtf8(c.expected)) << c.path;
}

// The scripted prompts of the window tests: a question or a file dialog the
// test did not expect fails it, naming what was asked, and keeps every file
// as it was ("Nie", cancel); what the test scripted is answered as scripted.
TEST(ScriptedPrompts, AnUnexpectedQuestionOrFileDialogFailsTheTestAndKeepsTheFiles)
{
    using testing_support::FakePrompts;
    const QString question = QStringLiteral(" Plik /praca/silnik.ch1 już istnieje.");
    {
        FakePrompts prompts;
        Answer answer = Answer::Yes;
        // An unscripted question records a failure that names its text, yet still answers No, the
        // answer that keeps the file.
        EXPECT_NONFATAL_FAILURE(answer = prompts.message(nullptr, Icon::Question, QStringLiteral(" Pytanie."),
                                                         question, Buttons::YesNo),
                                "już istnieje");
        EXPECT_EQ(answer, Answer::No);
    }
    {
        FakePrompts prompts;
        QString name = QStringLiteral("x");
        // Unscripted open and save dialogs fail in the same way, naming their titles, and return
        // empty names as a cancel would.
        EXPECT_NONFATAL_FAILURE(name = prompts.openFileName(nullptr, QStringLiteral("Otwórz"), {}, {}), "Otwórz");
        EXPECT_TRUE(name.isEmpty());
        common::ui::SaveChoice choice{QStringLiteral("x"), {}};
        EXPECT_NONFATAL_FAILURE(choice = prompts.saveFileName(nullptr, QStringLiteral("Zapisz jako..."), {}, {}),
                                "Zapisz jako...");
        EXPECT_TRUE(choice.path.isEmpty());
    }
    // Scripted: the answers come as queued, an empty name cancels without a
    // failure, and a box with only OK needs no script.
    FakePrompts prompts;
    prompts.answers = {Answer::Yes};
    // One queue of names serves the save and open dialogs in call order: the empty first name
    // cancels the save, and the second goes to the open dialog.
    prompts.fileNames = {QString(), QStringLiteral("/praca/silnik.ch1")};
    EXPECT_EQ(prompts.message(nullptr, Icon::Question, QStringLiteral(" Pytanie."), question, Buttons::YesNo),
              Answer::Yes);
    EXPECT_TRUE(prompts.saveFileName(nullptr, QStringLiteral("Zapisz jako..."), {}, {}).path.isEmpty());
    EXPECT_EQ(prompts.openFileName(nullptr, QStringLiteral("Otwórz"), {}, {}), QStringLiteral("/praca/silnik.ch1"));
    // A box with only OK needs nothing queued and answers Ok.
    EXPECT_EQ(prompts.message(nullptr, Icon::Error, QStringLiteral(" Błąd pliku."), question, Buttons::Ok), Answer::Ok);
}

} // namespace
