// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmDrukuj.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/drawing/renderer.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"
#include "velmora/app/session.h"
#include "velmora/charts/measured_overlay.h"
#include "velmora/charts/print_chart.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

using common::ui::Icon;
using namespace common::chrome::layout;

namespace {

// Paints the printed chart on a device that has not begun yet; empty on
// success, else what went wrong.
QString paintPrintout(QPaintDevice &device, const PrintedChart &printed, double dpi,
                      const common::drawing::FontSet &fonts, const QString &deviceName)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Nie można rozpocząć wydruku (%1).").arg(deviceName);
    common::drawing::paint(painter, printed.drawing, dpi, fonts);
    if (!painter.end())
        return QStringLiteral("Nie można zakończyć wydruku (%1).").arg(deviceName);
    return {};
}

} // namespace

// The printed family and the measured points are held by shared pointer, so the dialog keeps them
// alive after the chart window that opened it has gone.
FrmDrukuj::FrmDrukuj(Session &session, QWidget *parent, std::shared_ptr<const ComputedFamily> family, int kind,
                     std::shared_ptr<const common::records::MeasuredPoints> measured)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session),
      m_family(std::move(family)),
      m_measured(std::move(measured))
{
    setObjectName(QStringLiteral("FrmDrukuj"));
    setWindowTitle(printDialogCaption());
    // The client size is fixed and given in the same units that place() takes below, so the dialog
    // cannot be resized.
    setFixedClientSize(this, 6675, 3375);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora, printDialogBanner());

    // One radio button per chart kind 1..6, stacked 360 units apart; m_options[n - 1] holds kind
    // n, and selectedKind() reads them back in the same order.
    for (int n = 1; n <= 6; ++n) {
        auto *option = new QRadioButton(chartKindCaption(n), this);
        option->setObjectName(QStringLiteral("Option%1").arg(n));
        place(option, 720, 240 + 360 * (n - 1), 4455, 255);
        m_options[n - 1] = option;
    }
    shrinkTogether({m_options.begin(), m_options.end()}, 24);
    // A given family uses the caller's kind and otherwise the session's ChartKind; whatever
    // preselectedChartKind returns is used as a 1-based index into the six options, so it must lie
    // in 1..6.
    QRadioButton *preselected = m_options[preselectedChartKind(m_family ? kind : session.model.ChartKind) - 1];
    preselected->setChecked(true);
    // The keyboard starts on the choice; Return prints it.
    preselected->setFocus();

    etchedLine(this, 480, 6480, 2640);

    const auto button = [this](const QString &name, const QString &text, double x, double width) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(dialogFont());
        // No button becomes the default by taking focus, so Return always reaches "OK" even after
        // a click on "Właściwości".
        b->setAutoDefault(false);
        place(b, x, 2880, width, 350);
        fitButton(b);
        return b;
    };
    QPushButton *properties = button(QStringLiteral("Command2"), QStringLiteral("Właściwości"), 600, 1575);
    connect(properties, &QPushButton::clicked, this, &FrmDrukuj::printerProperties);
    QPushButton *cancel = button(QStringLiteral("Command1"), QStringLiteral("Anuluj"), 3840, 1215);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok = button(QStringLiteral("Command6"), QStringLiteral("OK"), 5160, 1215);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FrmDrukuj::printSelected);
}

FrmDrukuj *FrmDrukuj::open(Session &session, QWidget *parent, std::shared_ptr<const ComputedFamily> family, int kind,
                           std::shared_ptr<const common::records::MeasuredPoints> measured)
{
    auto *dialog = new FrmDrukuj(session, parent, std::move(family), kind, std::move(measured));
    showModal(dialog);
    return dialog;
}

// Without a family of its own the dialog prints the session model, seen through its ComputedFamily
// part.
const ComputedFamily &FrmDrukuj::family() const { return m_family ? *m_family : m_session.model; }

// The first checked option wins; 1 is returned only if none is checked, which the preselection
// made in the constructor otherwise rules out.
int FrmDrukuj::selectedKind() const
{
    for (int n = 1; n <= 6; ++n) {
        if (m_options[n - 1]->isChecked())
            return n;
    }
    return 1;
}

// The folder is joined to the name as it is, so it must already end with a separator; an empty
// folder leaves a bare name, made absolute against the current directory in printSelected.
QString FrmDrukuj::fallbackPdfPath(const QString &workFolder)
{
    return workFolder + QStringLiteral("Velmora_wydruk.pdf");
}

void FrmDrukuj::printerProperties()
{
    // Cancelling the set-up dialog leaves everything as it was.
    m_session.prompts.printerSetup(this, m_session.printer(), printerSetupTitle());
}

void FrmDrukuj::printSelected()
{
    const int kind = selectedKind();
    // Recording the kind in the session model makes it the one preselected the next time the
    // dialog opens without a family of its own.
    chooseChartKind(m_session.model, kind);
    // The page's title names the printed family's own scenario; the rest (the
    // work folder) is the session's.
    VelmoraModel model = m_session.model;
    // Only the ComputedFamily part of the copy is overwritten, so WorkFolder and the model's other
    // fields stay the session's.
    static_cast<ComputedFamily &>(model) = family();
    chooseChartKind(model, kind);
    // Disabling "OK" keeps a second click from starting another printout while this one runs.
    m_ok->setEnabled(false);

    QPrinter &printer = m_session.printer();
    // A printer chosen to print into a file, or none on the machine: the page
    // goes into a PDF file, written whole or not at all.
    const bool noPrinter = printer.outputFormat() == QPrinter::NativeFormat
        ? QPrinterInfo::availablePrinters().isEmpty()
        : printer.outputFileName().isEmpty();
    const bool toFile = noPrinter || printer.outputFormat() == QPrinter::PdfFormat;
    const QString chosenPath = noPrinter ? fallbackPdfPath(model.WorkFolder) : printer.outputFileName();
    // An earlier printout in that file stays: this one takes the next free name.
    const QString pdfPath =
        toFile ? common::records::freeFileName(QFileInfo(chosenPath).absoluteFilePath()) : QString();

    // The PDF is painted into memory first, so the file is written only after painting has
    // succeeded, and then written whole.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setTitle(model.ChartCaption);
    // A printer that reports no positive resolution gets 1200 dpi for the PDF.
    const int resolution = printer.resolution() > 0 ? printer.resolution() : 1200;
    writer.setResolution(resolution);
    writer.setPageLayout(printer.pageLayout());
    QPaintDevice &device = toFile ? static_cast<QPaintDevice &>(writer) : static_cast<QPaintDevice &>(printer);

    // The page, its rows and its face come from the same set-up as the CLI's.
    const PrintSetup setup = printSetup(printer.pageLayout(), resolution);

    std::optional<PrintedChart> printed = printChart(model, kind, setup.page, m_session.locale);
    // When printChart gives no chart, the dialog closes without printing and without a message.
    if (!printed) {
        close();
        return;
    }
    if (m_measured)
        layMeasuredPoints(*printed, kind, m_measured.get(), setup);
    QString failure = paintPrintout(device, *printed, setup.dpi, setup.fonts,
                                    toFile ? QStringLiteral("PDF") : printer.printerName());
    // With no printer and no work folder, the fallback path has no folder before its name, so the
    // printout is reported as not saved rather than written.
    if (failure.isEmpty() && noPrinter && model.WorkFolder.isEmpty())
        failure = common::records::noWorkFolderMessage(pdfPath).trimmed();
    if (failure.isEmpty() && toFile) {
        // The buffer is closed before pdf is written out, so the written bytes are the finished
        // document.
        buffer.close();
        const common::records::WriteResult written = common::records::writeFileAtomically(pdfPath, pdf);
        if (!written.ok)
            failure = QStringLiteral("Nie można zapisać pliku %1: %2").arg(QFileInfo(pdfPath).absoluteFilePath(),
                                                                         written.error);
    }
    // A failure from any stage shows one error message; a successful printout into a file names
    // the file, and one sent to a printer shows nothing.
    if (!failure.isEmpty())
        m_session.prompts.message(this, Icon::Error, printerErrorTitle(), printerErrorMessage(failure));
    else if (toFile)
        m_session.prompts.message(this, Icon::Information, QStringLiteral(" Drukowanie."),
                                  (noPrinter ? QStringLiteral(" Nie znaleziono drukarki. Wydruk zapisano w pliku:\n ")
                                             : QStringLiteral(" Wydruk zapisano w pliku:\n "))
                                      + QDir::toNativeSeparators(pdfPath));
    // The dialog closes after success and after failure alike.
    close();
}

} // namespace velmora
