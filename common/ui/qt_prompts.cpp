#include "common/ui/qt_prompts.h"

#include "common/ui/file_types.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <algorithm>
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

QString QtPrompts::currentFolder() { return QDir::currentPath(); }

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
        box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

QString QtPrompts::dialogFilter(const QString &filter) { return fileTypes(filter).join(QStringLiteral(";;")); }

QString QtPrompts::openFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, title, folder, dialogFilter(filter));
}

SaveChoice QtPrompts::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &folder)
{
    SaveChoice choice;
    // The programs ask themselves before replacing a file: only they know
    // the name's final extension.
    choice.path = QFileDialog::getSaveFileName(parent, title, folder, dialogFilter(filter), &choice.fileType,
                                               QFileDialog::DontConfirmOverwrite);
    return choice;
}

std::optional<QString> QtPrompts::input(QWidget *parent, const QString &title, const QString &prompt,
                                        const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool QtPrompts::openWithDesktop(const QString &path)
{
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
    if (printer.outputFileName().isEmpty()) {
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
            QString name = printer.docName().isEmpty() ? QStringLiteral("wydruk") : printer.docName();
            name.replace(u'/', u'_');
            file->setText(QDir(m_workFolder).absoluteFilePath(name + QStringLiteral(".pdf")));
        }
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace common::ui
