// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/qt_prompts.h"

#include "common/ui/file_types.h"
#include "common/ui/focus.h"
#include "common/records/work_folder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace common::ui {

namespace {

// The messages are laid out in lines of their own; QMessageBox wraps any
// text wider than about 500 pixels, which breaks a two-line message into four
// ragged ones. This box widens itself so that every line of the text stays
// whole, and wraps only a line wider than the screen.
class LineKeepingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);  // Qt sizes the box here, wrapping at its own limit
        if (QLabel *text = textLabel()) {
            // Setting the text anew drops the wrap-anywhere mode Qt gives a
            // text it could not fit under its limit.
            const QString shown = text->text();
            text->clear();
            text->setText(shown);
        }
        keepLines();
    }

    bool event(QEvent *event) override
    {
        // QMessageBox sizes itself anew on every layout request; this box
        // keeps its own size instead.
        if (event->type() == QEvent::LayoutRequest) {
            const bool handled = QDialog::event(event);
            if (isVisible())
                keepLines();
            return handled;
        }
        return QMessageBox::event(event);
    }

private:
    QLabel *textLabel() const { return findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); }

    // Gives the text label the width of the text's longest line (no more
    // than the screen has room for) and fits the box around it.
    void keepLines()
    {
        QLabel *text = textLabel();
        QLayout *grid = layout();
        if (!text || !grid)
            return;
        const QFontMetrics metrics(text->font());
        int longest = 0;
        for (const QString &line : text->text().split(u'\n'))
            longest = std::max(longest, metrics.horizontalAdvance(line));
        const QMargins margins = text->contentsMargins();
        // A little slack: the label's layout measures in fractions of a pixel.
        int labelWidth = longest + margins.left() + margins.right() + 2 * text->margin() + 4;

        const QScreen *shownOn = screen();
        const int frame = frameGeometry().width() - width();
        const int room = shownOn ? shownOn->availableGeometry().width() - frame - 16 : 100000;
        text->setMinimumWidth(labelWidth);
        grid->activate();
        if (const int excess = grid->totalMinimumSize().width() - room; excess > 0) {
            labelWidth = std::max(labelWidth - excess, 0);
            text->setMinimumWidth(labelWidth);
            grid->activate();
        }
        const int boxWidth = std::max(grid->totalMinimumSize().width(), std::min(width(), room));
        const int boxHeight = std::max(grid->hasHeightForWidth() ? grid->totalHeightForWidth(boxWidth) : 0,
                                       grid->totalMinimumSize().height());
        if (size() == QSize(boxWidth, boxHeight))
            return;
        const QPoint centre = geometry().center();
        setFixedSize(boxWidth, boxHeight);
        // Stay centred where Qt placed the box.
        move(centre.x() - boxWidth / 2, centre.y() - boxHeight / 2);
    }
};

} // namespace

QtPrompts::QtPrompts(QString workFolder) : m_workFolder(std::move(workFolder)) {}

QString QtPrompts::currentFolder() { return common::records::startFolder().path; }

QString QtPrompts::printerSetupAcceptText() { return QStringLiteral("&Zastosuj"); }

Answer QtPrompts::message(QWidget *parent, Icon icon, const QString &title, const QString &text, Buttons buttons)
{
    LineKeepingMessageBox box(parent);
    switch (icon) {
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setWindowTitle(title);
    // The programs' texts break their lines with CR, CR LF or LF alike.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    if (buttons == Buttons::YesNo) {
        QPushButton *yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
        // Every Yes/No question asks before a file is replaced or deleted:
        // Return takes the answer that keeps it.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        returnFocusTo(parent);
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    returnFocusTo(parent);
    return Answer::Ok;
}

QString QtPrompts::dialogFilter(const QString &filter) { return fileTypes(filter).join(QStringLiteral(";;")); }

QString QtPrompts::openFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    const QString name = QFileDialog::getOpenFileName(parent, title, folder, dialogFilter(filter));
    returnFocusTo(parent);
    return name;
}

SaveChoice QtPrompts::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &folder)
{
    SaveChoice choice;
    // The programs ask themselves before replacing a file: only they know
    // the name's final extension.
    choice.path = QFileDialog::getSaveFileName(parent, title, folder, dialogFilter(filter), &choice.fileType,
                                               QFileDialog::DontConfirmOverwrite);
    returnFocusTo(parent);
    return choice;
}

int QtPrompts::titleRoom(const QWidget *window, const QString &title)
{
    // Window managers draw titles in a bold face, often a little larger than
    // the programs' own; the icon and three buttons take about six line
    // heights beside it.
    QFont bold = window ? window->font() : QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return int(std::ceil(1.2 * metrics.horizontalAdvance(title.trimmed()))) + 6 * metrics.height();
}

std::optional<QString> QtPrompts::input(QWidget *parent, const QString &title, const QString &prompt,
                                        const QString &initial, const QString &hint)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    auto *rows = new QVBoxLayout(&box);
    auto *label = new QLabel(prompt, &box);
    label->setObjectName(QStringLiteral("InputPrompt"));
    auto *field = new QLineEdit(initial, &box);
    field->setObjectName(QStringLiteral("InputText"));
    field->selectAll();
    label->setBuddy(field);
    rows->addWidget(label);
    rows->addWidget(field);
    if (!hint.isEmpty()) {
        auto *note = new QLabel(hint, &box);
        note->setObjectName(QStringLiteral("InputHint"));
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(false);
        // Grey, yet far darker than the greyed-out text of a disabled control.
        QPalette grey = note->palette();
        const QColor text = grey.color(QPalette::WindowText), back = grey.color(QPalette::Window);
        grey.setColor(QPalette::WindowText, QColor((3 * text.red() + 2 * back.red()) / 5,
                                                   (3 * text.green() + 2 * back.green()) / 5,
                                                   (3 * text.blue() + 2 * back.blue()) / 5));
        note->setPalette(grey);
        rows->addWidget(note);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    rows->addWidget(buttons);
    rows->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the title to stay whole in the frame.
    const QMargins margins = rows->contentsMargins();
    field->setMinimumWidth(titleRoom(&box, title) - margins.left() - margins.right());
    const bool accepted = box.exec() == QDialog::Accepted;
    returnFocusTo(parent);
    if (!accepted)
        return std::nullopt;
    return field->text();
}

bool QtPrompts::hasDesktopApplication(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open is started and left to itself: it never says that no
    // application took the file. The desktop's own table of applications does.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;  // nothing to ask: the desktop is left to try
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess run;
    run.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!run.waitForFinished(5000)) {
        run.kill();
        run.waitForFinished(1000);
        return true;
    }
    return !run.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool QtPrompts::openWithDesktop(const QString &path)
{
    if (!hasDesktopApplication(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtPrompts::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtPrompts::printerSetup(QWidget *parent, QPrinter &printer, const QString &title)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The dialog only takes the settings; printing is started elsewhere.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(printerSetupAcceptText());
    }
    // A PDF printer offers a file in the folder the program works in, not
    // in the home folder, until the user has chosen one.
    if (printer.outputFileName().isEmpty() && !m_workFolder.isEmpty()) {
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
            QString name = printer.docName().isEmpty() ? QStringLiteral("wydruk") : printer.docName();
            name.replace(u'/', u'_');
            file->setText(QDir(m_workFolder).absoluteFilePath(name + QStringLiteral(".pdf")));
        }
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    returnFocusTo(parent);
    return accepted;
}

} // namespace common::ui
