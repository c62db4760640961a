// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmSzacowanie.h"

#include "common/chrome/form_layout.h"
#include "common/records/files.h"
#include "common/ui/prompts.h"
#include "velmora/app/session.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

using common::ui::Icon;
using namespace velmora::estimate;

namespace {

// Names written for the no-load table's columns, indexed by column 0..2, so each cell becomes a
// "U0 = …", "I0 = …" or "P0 = …" line.
const QStringList kNoLoadNames = {QStringLiteral("U0"), QStringLiteral("I0"), QStringLiteral("P0")};
// The no-load table never has fewer rows than this. fillFrom adds rows when a file brings more
// points.
constexpr int kNoLoadRows = 5;

// The letters match the "polaczenie" combo items, so setChoice can select them by text. Delta
// gives "D" and every other value gives "Y".
QString letterOf(Connection c) { return c == Connection::Delta ? QStringLiteral("D") : QStringLiteral("Y"); }

// The letters match the "klasa" combo items, with Wound shown as "W".
QString letterOf(DesignClass c)
{
    switch (c) {
    case DesignClass::A: return QStringLiteral("A");
    case DesignClass::B: return QStringLiteral("B");
    case DesignClass::C: return QStringLiteral("C");
    case DesignClass::D: return QStringLiteral("D");
    case DesignClass::Wound: return QStringLiteral("W");
    }
    // Reached only for a value outside the listed cases, which falls back to the first class.
    return QStringLiteral("A");
}

} // namespace

// Builds two columns: the inputs on the left and the results on the right. Which fields appear
// depends only on `source`, and the order of the addField and addChoice calls below becomes the
// order of the lines in the input text.
FrmSzacowanie::FrmSzacowanie(Session &session, Source source, QWidget *parent)
    : QDialog(parent), m_session(session), m_source(source)
{
    const bool tests = source == Source::Tests;
    setObjectName(QStringLiteral("FrmSzacowanie"));
    setWindowTitle(tests ? QStringLiteral("Obwód zastępczy z pomiarów") : QStringLiteral("Obwód zastępczy z katalogu"));

    auto *layout = new QHBoxLayout(this);
    auto *inputs = new QVBoxLayout;
    m_form = new QFormLayout;
    inputs->addLayout(m_form);
    const QStringList connections{QStringLiteral("Y"), QStringLiteral("D")};
    const QStringList classes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("W")};
    // In tests mode the no-load rows have no name in m_order. inputLines writes them right after
    // "Rdc", the field added just before the table.
    if (tests) {
        addField(QStringLiteral("U"), QStringLiteral("Napięcie znamionowe (przewodowe)"), QStringLiteral("V"), false);
        addField(QStringLiteral("f"), QStringLiteral("Częstotliwość znamionowa"), QStringLiteral("Hz"), false);
        addField(QStringLiteral("p"), QStringLiteral("Liczba par biegunów"), QString(), false);
        addChoice(QStringLiteral("polaczenie"), QStringLiteral("Połączenie uzwojeń (Y, D)"), connections);
        addField(QStringLiteral("Rdc"), QStringLiteral("Rezystancja między zaciskami (prąd stały)"),
                 QStringLiteral("Ohm"), false);
        auto *caption = new QLabel(QStringLiteral("Próba biegu jałowego przy f (jeden lub więcej wierszy):"), this);
        m_form->addRow(caption);
        m_noLoad = new QTableWidget(kNoLoadRows, 3, this);
        m_noLoad->setObjectName(QStringLiteral("TabBiegJalowy"));
        m_noLoad->setHorizontalHeaderLabels(
            {QStringLiteral("U0 [V]"), QStringLiteral("I0 [A]"), QStringLiteral("P0 [W]")});
        m_noLoad->verticalHeader()->hide();
        m_noLoad->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The height is the header plus exactly kNoLoadRows default-height rows and a small
        // margin, so all five rows show without a scroll bar.
        m_noLoad->setFixedHeight(m_noLoad->horizontalHeader()->sizeHint().height()
                                 + kNoLoadRows * m_noLoad->verticalHeader()->defaultSectionSize() + 4);
        // Editing any cell drops a shown estimate, just as editing a box does.
        connect(m_noLoad, &QTableWidget::itemChanged, this, [this] { forgetEstimate(); });
        m_form->addRow(m_noLoad);
        addField(QStringLiteral("dPmo"), QStringLiteral("Straty mechaniczne (gdy znane)"), QStringLiteral("W"), true);
        addField(QStringLiteral("Uz"), QStringLiteral("Próba zwarcia: napięcie"), QStringLiteral("V"), false);
        addField(QStringLiteral("Iz"), QStringLiteral("Próba zwarcia: prąd"), QStringLiteral("A"), false);
        addField(QStringLiteral("Pz"), QStringLiteral("Próba zwarcia: moc"), QStringLiteral("W"), false);
        addField(QStringLiteral("fz"), QStringLiteral("Próba zwarcia: częstotliwość"), QStringLiteral("Hz"), false);
        addChoice(QStringLiteral("klasa"), QStringLiteral("Klasa wirnika (A, B, C, D, W)"), classes);
    } else {
        addField(QStringLiteral("Pn"), QStringLiteral("Moc znamionowa"), QStringLiteral("kW"), false);
        addField(QStringLiteral("Un"), QStringLiteral("Napięcie znamionowe"), QStringLiteral("V"), false);
        addField(QStringLiteral("In"), QStringLiteral("Prąd znamionowy"), QStringLiteral("A"), false);
        addField(QStringLiteral("fn"), QStringLiteral("Częstotliwość znamionowa"), QStringLiteral("Hz"), false);
        addField(QStringLiteral("nn"), QStringLiteral("Prędkość znamionowa"), QStringLiteral("obr/min"), false);
        addField(QStringLiteral("eta"), QStringLiteral("Sprawność"), QStringLiteral("%"), false);
        addField(QStringLiteral("cosfi"), QStringLiteral("Współczynnik mocy cos φ"), QString(), false);
        addField(QStringLiteral("Mk/Mn"), QStringLiteral("Przeciążalność momentem Mk/Mn"), QString(), false);
        addField(QStringLiteral("Mr/Mn"), QStringLiteral("Moment rozruchowy Mr/Mn"), QString(), true);
        addField(QStringLiteral("Ir/In"), QStringLiteral("Prąd rozruchowy Ir/In"), QString(), true);
        addField(QStringLiteral("dPmo"), QStringLiteral("Straty mechaniczne"), QStringLiteral("W"), true);
        addChoice(QStringLiteral("polaczenie"), QStringLiteral("Połączenie uzwojeń (Y, D)"), connections);
        addChoice(QStringLiteral("klasa"), QStringLiteral("Klasa wirnika (A, B, C, D, W)"), classes);
    }
    auto *inputButtons = new QHBoxLayout;
    auto *load = new QPushButton(QStringLiteral("Wczytaj..."), this);
    load->setObjectName(QStringLiteral("CmdWczytaj"));
    // Not an auto-default button, so Return in a box runs "Oblicz" rather than opening the file
    // chooser.
    load->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, &FrmSzacowanie::loadFile);
    auto *run = new QPushButton(QStringLiteral("Oblicz"), this);
    run->setObjectName(QStringLiteral("CmdOblicz"));
    // Default button: Return pressed in any field runs compute.
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, &FrmSzacowanie::compute);
    inputButtons->addWidget(load);
    inputButtons->addStretch();
    inputButtons->addWidget(run);
    inputs->addLayout(inputButtons);
    inputs->addStretch();
    layout->addLayout(inputs);

    auto *results = new QVBoxLayout;
    // Starts with no rows. showEstimate sets one row per figure.
    m_figures = new QTableWidget(0, 6, this);
    m_figures->setObjectName(QStringLiteral("TabWyniki"));
    m_figures->setHorizontalHeaderLabels({QStringLiteral("Wielkość"), QStringLiteral("Jedn."), QStringLiteral("Podana"),
                                          QStringLiteral("Model"), QStringLiteral("Błąd [%]"), QStringLiteral("Uwagi")});
    m_figures->verticalHeader()->hide();
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns as wide as their contents, the remarks taking the rest: no
    // heading or value is ever cut.
    m_figures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_figures->horizontalHeader()->setStretchLastSection(true);
    m_figures->setMinimumWidth(560);
    results->addWidget(m_figures, 1);
    m_remarks = new QLabel(this);
    m_remarks->setObjectName(QStringLiteral("LabelUwagi"));
    m_remarks->setWordWrap(true);
    results->addWidget(m_remarks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setAutoDefault(false);
    // Enabled only by showEstimate and disabled again by forgetEstimate, so confirm is reachable
    // only while an estimate matches the inputs.
    m_ok->setEnabled(false);
    m_ok->setToolTip(QStringLiteral("Najpierw \"Oblicz\"."));
    connect(m_ok, &QPushButton::clicked, this, &FrmSzacowanie::confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    results->addLayout(buttons);
    layout->addLayout(results, 1);
}

FrmSzacowanie *FrmSzacowanie::open(Session &session, Source source, QWidget *parent)
{
    // Returns the dialog so the caller can connect to estimateAccepted.
    auto *dialog = new FrmSzacowanie(session, source, parent);
    common::chrome::layout::showModal(dialog);
    return dialog;
}

QLineEdit *FrmSzacowanie::addField(const QString &name, const QString &label, const QString &unit, bool optional)
{
    auto *box = new QLineEdit(this);
    // Slashes are dropped from the object name, so "Mk/Mn" gives "TxtMkMn".
    box->setObjectName(QStringLiteral("Txt") + QString(name).remove(u'/'));
    if (optional)
        box->setPlaceholderText(QStringLiteral("nie podano"));
    // Any edit, including setText from fillFrom when the text changes, drops a shown estimate.
    connect(box, &QLineEdit::textChanged, this, [this] { forgetEstimate(); });
    // Every box as wide as the widest thing it shows ("nie podano" or a
    // six-digit value), the units in a column of their own, so the boxes line up.
    const QFontMetrics metrics = box->fontMetrics();
    // The width is the wider of the two sample strings in the box's font plus four average
    // characters of room.
    box->setMinimumWidth(std::max(metrics.horizontalAdvance(QStringLiteral("nie podano")),
                                  metrics.horizontalAdvance(QStringLiteral("000000,000")))
                         + 4 * metrics.averageCharWidth());
    auto *unitLabel = new QLabel(unit, this);
    // "obr/min" is the longest unit used, so every unit label takes the same width and the boxes
    // line up.
    unitLabel->setMinimumWidth(unitLabel->fontMetrics().horizontalAdvance(QStringLiteral("obr/min")));
    auto *row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(unitLabel);
    // The caption is the row's label and buddy, so its shortcut focuses the box.
    m_form->addRow(caption(name, label, box), row);
    // The box is looked up by its name in inputLines, setNumber and fillFrom. m_order keeps the
    // order of the lines.
    m_fields.insert(name, box);
    m_order << name;
    return box;
}

QLabel *FrmSzacowanie::caption(const QString &name, const QString &label, QWidget *field)
{
    // For example, "Moc znamionowa" and "Pn" give "Moc znamionowa   Pn =".
    auto *caption = new QLabel(QStringLiteral("%1   %2 =").arg(label, name), this);
    caption->setBuddy(field);
    return caption;
}

QComboBox *FrmSzacowanie::addChoice(const QString &name, const QString &label, const QStringList &letters)
{
    auto *choice = new QComboBox(this);
    // No slash removal here: "polaczenie" gives "Cmbpolaczenie".
    choice->setObjectName(QStringLiteral("Cmb") + name);
    choice->addItems(letters);
    // Changing the selection drops a shown estimate.
    connect(choice, &QComboBox::currentIndexChanged, this, [this] { forgetEstimate(); });
    m_form->addRow(caption(name, label, choice), choice);
    m_choices.insert(name, choice);
    m_order << name;
    return choice;
}

// Each Line pairs a "name = value" text with the widget it came from, so the n-th line of
// inputText can be traced back to its widget. A choice always yields a line. A box yields one only
// when its trimmed text is not empty.
std::vector<FrmSzacowanie::Line> FrmSzacowanie::inputLines() const
{
    std::vector<Line> lines;
    for (const QString &name : m_order) {
        // QHash::value gives nullptr for a name that is not a choice, so the name falls through to
        // the boxes.
        if (QComboBox *choice = m_choices.value(name)) {
            lines.push_back({name + QStringLiteral(" = ") + choice->currentText(), choice});
            continue;
        }
        QLineEdit *box = m_fields.value(name);
        const QString text = box->text().trimmed();
        // An optional value left empty is not given; a required one is left
        // for the file's own check to name.
        if (!text.isEmpty())
            lines.push_back({name + QStringLiteral(" = ") + text, box});
        // m_noLoad exists only in tests mode, so in catalogue mode this branch never runs.
        if (name == QLatin1String("Rdc") && m_noLoad) {
            for (int r = 0; r < m_noLoad->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 3; ++c) {
                    const QTableWidgetItem *item = m_noLoad->item(r, c);
                    cells << (item ? item->text().trimmed() : QString());
                }
                // A row with all three cells empty is skipped. A partly filled row still writes
                // all three lines, empty values included, for the parser to reject.
                if (cells.join(QString()).isEmpty())
                    continue;
                for (int c = 0; c < 3; ++c)
                    lines.push_back({kNoLoadNames[c] + QStringLiteral(" = ") + cells[c], m_noLoad});
            }
        }
    }
    return lines;
}

// Joins the lines with '\n' and encodes them as UTF-8. Line n of this text is inputLines()[n-1],
// which compute relies on to map an error back to a widget.
QByteArray FrmSzacowanie::inputText() const
{
    QString text;
    for (const Line &line : inputLines())
        text += line.name + u'\n';
    return text.toUtf8();
}

void FrmSzacowanie::refuse(const QString &text, QWidget *focus)
{
    m_session.prompts.message(this, Icon::Error, QStringLiteral("Błąd danych"), text);
    if (focus)
        focus->setFocus();
}

// Returns true only when both parsing and estimation succeed. inputText calls inputLines again on
// the same widget state, so `text` and `lines` agree line for line.
bool FrmSzacowanie::compute()
{
    const std::vector<Line> lines = inputLines();
    const QByteArray text = inputText();
    // The typed values have no lines of their own: the message names the
    // value, and the focus goes to its box.
    const auto refuseInput = [&](const InputError &error) {
        // The pattern is compiled once. For example, "wiersz 3: …" loses its prefix and focus goes
        // to lines[2].widget.
        static const QRegularExpression linePrefix(QStringLiteral("^wiersz \\d+: "));
        // error.line is 1-based. Any value outside 1..lines.size(), such as a missing required
        // value, gives no focus.
        QWidget *focus = error.line >= 1 && error.line <= int(lines.size()) ? lines[size_t(error.line - 1)].widget
                                                                            : nullptr;
        refuse(QString(error.message).remove(linePrefix), focus);
    };
    // Holds either the estimate or the estimator's refusal text.
    std::variant<Estimate, QString> outcome;
    if (m_source == Source::Tests) {
        const auto parsed = parseTests(text);
        if (const auto *error = std::get_if<InputError>(&parsed)) {
            refuseInput(*error);
            return false;
        }
        outcome = estimateFromTests(std::get<LabTests>(parsed));
    } else {
        const auto parsed = parseCatalogue(text);
        if (const auto *error = std::get_if<InputError>(&parsed)) {
            refuseInput(*error);
            return false;
        }
        outcome = estimateFromCatalogue(std::get<Catalogue>(parsed));
    }
    // An estimator refusal names no single input, so no box takes the focus.
    if (const auto *refusal = std::get_if<QString>(&outcome)) {
        refuse(*refusal, nullptr);
        return false;
    }
    // The estimate is stored before showEstimate, which reads it and enables "OK".
    m_estimate = std::get<Estimate>(outcome);
    showEstimate();
    return true;
}

void FrmSzacowanie::showEstimate()
{
    const QLocale &locale = m_session.locale;
    // Figures are shown with five significant digits in the session's locale.
    const auto number = [&](double value) { return locale.toString(value, 'g', 5); };
    const std::vector<Figure> &figures = m_estimate->figures;
    m_figures->setRowCount(int(figures.size()));
    for (int r = 0; r < int(figures.size()); ++r) {
        const Figure &f = figures[size_t(r)];
        const QStringList cells{f.name,
                                f.unit,
                                number(f.given),
                                number(f.model),
                                errorPercentText(f, locale),
                                f.met ? QString() : QStringLiteral("nie spełnia")};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Columns 2 to 4 are numbers (given, model, error) and are right-aligned.
            if (c >= 2 && c <= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_figures->setItem(r, c, item);
        }
    }
    m_figures->resizeColumnsToContents();
    // One remark per line under the table.
    m_remarks->setText(m_estimate->remarks.join(u'\n'));
    m_ok->setEnabled(true);
}

void FrmSzacowanie::forgetEstimate()
{
    // A changed input no longer matches the table: "OK" waits for "Oblicz".
    if (!m_estimate)
        return;
    // The estimate is reset first, so a later confirm finds nothing even if it is called directly.
    m_estimate.reset();
    m_ok->setEnabled(false);
}

void FrmSzacowanie::confirm()
{
    if (!m_estimate)
        return;
    // Copied before accept() closes the dialog, so the emitted value does not rest on the dialog's
    // member.
    const Estimate estimate = *m_estimate;
    accept();
    emit estimateAccepted(estimate);
}

QString FrmSzacowanie::typed(double value) const
{
    // As a student would type it: the locale's decimal sign, no grouping,
    // every digit the value needs to read back the same.
    QLocale locale = m_session.locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Gives the shortest digits that read back to the same double, with no grouping. In a
    // comma-decimal locale, 1234.5 becomes "1234,5".
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

void FrmSzacowanie::setNumber(const QString &name, std::optional<double> value)
{
    // An absent value empties the box. A name with no box is ignored.
    if (QLineEdit *box = m_fields.value(name))
        box->setText(value ? typed(*value) : QString());
}

void FrmSzacowanie::setChoice(const QString &name, const QString &letter)
{
    // For a non-editable combo this selects the matching item. A letter not in the list leaves the
    // selection as it was.
    if (QComboBox *choice = m_choices.value(name))
        choice->setCurrentText(letter);
}

void FrmSzacowanie::fillFrom(const LabTests &t)
{
    setNumber(QStringLiteral("U"), t.U);
    setNumber(QStringLiteral("f"), t.f);
    setNumber(QStringLiteral("p"), t.p);
    setChoice(QStringLiteral("polaczenie"), letterOf(t.connection));
    setNumber(QStringLiteral("Rdc"), t.Rdc);
    // The table grows to hold every point but never drops below kNoLoadRows. clearContents then
    // removes the old items, and rows beyond the file's points stay blank, which inputLines skips.
    m_noLoad->setRowCount(std::max(kNoLoadRows, int(t.noLoad.size())));
    m_noLoad->clearContents();
    for (int r = 0; r < int(t.noLoad.size()); ++r) {
        const NoLoadPoint &point = t.noLoad[size_t(r)];
        const double values[3] = {point.U0, point.I0, point.P0};
        for (int c = 0; c < 3; ++c)
            m_noLoad->setItem(r, c, new QTableWidgetItem(typed(values[c])));
    }
    setNumber(QStringLiteral("dPmo"), t.dPmo);
    setNumber(QStringLiteral("Uz"), t.Uz);
    setNumber(QStringLiteral("Iz"), t.Iz);
    setNumber(QStringLiteral("Pz"), t.Pz);
    setNumber(QStringLiteral("fz"), t.fz);
    setChoice(QStringLiteral("klasa"), letterOf(t.designClass));
}

void FrmSzacowanie::fillFrom(const Catalogue &c)
{
    setNumber(QStringLiteral("Pn"), c.Pn);
    setNumber(QStringLiteral("Un"), c.Un);
    setNumber(QStringLiteral("In"), c.In);
    setNumber(QStringLiteral("fn"), c.fn);
    setNumber(QStringLiteral("nn"), c.nn);
    setNumber(QStringLiteral("eta"), c.eta);
    setNumber(QStringLiteral("cosfi"), c.cosfi);
    setNumber(QStringLiteral("Mk/Mn"), c.MkMn);
    setNumber(QStringLiteral("Mr/Mn"), c.MrMn);
    setNumber(QStringLiteral("Ir/In"), c.IrIn);
    setNumber(QStringLiteral("dPmo"), c.dPmo);
    setChoice(QStringLiteral("polaczenie"), letterOf(c.connection));
    setChoice(QStringLiteral("klasa"), letterOf(c.designClass));
}

void FrmSzacowanie::loadFile()
{
    const QString filter = QStringLiteral("Plik tekstowy (*.txt);;Wszystkie pliki (*)");
    // The chooser starts in the model's work folder.
    const QString path = m_session.prompts.openFileName(this, QStringLiteral("Wczytaj"), filter,
                                                        m_session.model.WorkFolder);
    // An empty path means the chooser was cancelled.
    if (path.isEmpty())
        return;
    const common::records::ReadResult read = common::records::readAll(path);
    // A read failure is shown with the reader's own problem text.
    if (!read.ok()) {
        refuse(read.problem, nullptr);
        return;
    }
    // A file refused keeps the fields as they were; its message names the line.
    if (m_source == Source::Tests) {
        // These are real file lines, so the message keeps its line prefix and no box takes the
        // focus.
        const auto parsed = parseTests(read.bytes);
        if (const auto *error = std::get_if<InputError>(&parsed))
            return refuse(error->message, nullptr);
        // Every box whose text changes emits textChanged, which drops a shown estimate, so "OK"
        // again waits for "Oblicz".
        fillFrom(std::get<LabTests>(parsed));
    } else {
        const auto parsed = parseCatalogue(read.bytes);
        if (const auto *error = std::get_if<InputError>(&parsed))
            return refuse(error->message, nullptr);
        fillFrom(std::get<Catalogue>(parsed));
    }
}

} // namespace velmora
