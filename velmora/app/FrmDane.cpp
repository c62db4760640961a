// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmDane.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "velmora/app/motor_saving.h"
#include "velmora/app/FrmSzacowanie.h"
#include "velmora/app/session.h"
#include "velmora/dataentry/motor_file.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <algorithm>

namespace velmora {

using namespace common::chrome::layout;

namespace {

// Builds and runs the data dialog: six pages (the motor, the choice of scenario, and one range
// page for each of four scenarios) whose line edits are registered by object name in m_fields.
// Every edit goes into m_draft, a copy of the session model, and reaches the session only when
// acceptData accepts it in runOk and commitAcceptedData copies the draft. The event filter,
// installed on every control, turns Ctrl+Tab-style keys into tab changes and Return into a button
// press or a move to the next box, and it keeps Ctrl+C and Ctrl+Z for the dialog. m_clearing and
// m_beforeClearing together let a single Ctrl+Z bring back a motor replaced by clearing or by an
// estimate, until a field is edited by hand.
struct TabInfo {
    const char *caption;
    const char *frame;
};

// Tab 1..6: caption, frame; the key of a tab is its caption's first character.
constexpr TabInfo kTabs[6] = {
    {"Dane silnika", "FrDane"},     {"Parametr", "FrParam"},
    {"1. U = Variab", "FrU"},       {"2. U = Variab; f = Variab", "FrUf"},
    {"3. f = Variab", "Frf"},       {"4. R2 = Variab", "FrR"},
};

// One motor row: the box's object name, its top in the layout units passed to place, the label
// text and the unit text.
struct MotorRow {
    const char *box;
    double y;
    const char *label;
    const char *unit;
};

// Rows lie 300 units apart. Their order is also the order in which Return moves from box to box,
// with the notes after the last row.
constexpr MotorRow kMotorRows[] = {
    {"TxtU", 360, "Napięcie zasilania międzyprzewodowe   U = ", "V"},
    {"Txtf", 660, "Częstotliwość sieci zasilającej   f  = ", "Hz"},
    {"Txtp", 960, "Liczba par biegunów   p = ", ""},
    {"TxtR1", 1260, "Rezystancje stojana   R1 = ", "Ohm "},
    {"txtX1", 1560, "Indukcyjność rozproszenia stojana   L1 = ", "mH"},
    {"TxtR2", 1860, "Rezystancje wirnika   R2 = ", "Ohm"},
    {"TxtX2", 2160, "Indukcyjność rozproszenia wirnika   L2 = ", "mH"},
    {"TxtRfe", 2460, "Rezystancja reprezentująca straty w rdzeniu   Rfe = ", "Ohm"},
    {"TxtXo", 2760, "Indukcyjność główna   Lo  = ", "mH"},
    {"TxtdPmo", 3060, "Straty mechaniczne na biegu jałowym (dla 50 Hz)   dPmo = ", "W"},
};

const QString kExampleMotorTip =
    QStringLiteral("Typ SZUe54b, Pn=2.2kW, Nn=1400 obr/min, Un=220/380, In=8/4.6A, p=2");
// Shown on the range tabs and as the disabled "OK"'s tooltip while no
// scenario is chosen.
const QString kChooseScenarioFirst =
    QStringLiteral("Najpierw wybierz na karcie „Parametr”, która wielkość ma się zmieniać.");

// The box a tab puts the focus in when it is shown; none for "Parametr".
QString focusOfTab(int tab)
{
    // Range tabs focus their first box. Tab 2 gives an empty name, which focusField ignores.
    switch (tab) {
    case 1: return QStringLiteral("TxtU");
    case 3: return QStringLiteral("Text11");
    case 4: return QStringLiteral("Text4");
    case 5: return QStringLiteral("Text1");
    case 6: return QStringLiteral("Text8");
    default: return {};
    }
}

// One piece of a formula: plain text, or a fraction when `below` is set.
struct FormulaPiece {
    QString text;
    QString below;
};

// Draws a one-line formula into a transparent pixmap; a fraction piece centres its numerator and
// denominator over a rule, 6 px wider than the wider of the two. The font shrinks by 0.5 pt at a
// time, never below 5 pt, until the pieces fit the width less 4 px.
QPixmap formulaPicture(QSize size, const std::vector<FormulaPiece> &pieces, QFont font, const QColor &ink)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto widthOf = [&](const QFont &f) {
        const QFontMetricsF metrics(f);
        double w = 0;
        for (const FormulaPiece &piece : pieces)
            w += piece.below.isEmpty() ? metrics.horizontalAdvance(piece.text)
                                       : std::max(metrics.horizontalAdvance(piece.text),
                                                  metrics.horizontalAdvance(piece.below)) + 6;
        return w;
    };
    // Two text lines, the numerator and the denominator, plus 4 px must also fit the height.
    while (font.pointSizeF() > 5 && (widthOf(font) > size.width() - 4
                                     || 2 * QFontMetricsF(font).height() + 4 > size.height()))
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetricsF metrics(font);
    const double middle = size.height() / 2.0;
    double x = 2;
    for (const FormulaPiece &piece : pieces) {
        if (piece.below.isEmpty()) {
            // Plain text is centred vertically on the rule's line by half the ascent less half the
            // descent.
            painter.drawText(QPointF(x, middle + metrics.ascent() / 2 - metrics.descent() / 2), piece.text);
            x += metrics.horizontalAdvance(piece.text);
            continue;
        }
        const double w = std::max(metrics.horizontalAdvance(piece.text), metrics.horizontalAdvance(piece.below)) + 6;
        // The numerator's baseline sits descent + 2 above the rule, and the denominator's baseline
        // sits ascent + 1 below it.
        painter.drawText(QPointF(x + (w - metrics.horizontalAdvance(piece.text)) / 2, middle - metrics.descent() - 2),
                         piece.text);
        painter.drawLine(QPointF(x + 1, middle), QPointF(x + w - 1, middle));
        painter.drawText(QPointF(x + (w - metrics.horizontalAdvance(piece.below)) / 2, middle + metrics.ascent() + 1),
                         piece.below);
        x += w;
    }
    return pixmap;
}

// A borderless explanatory text that wraps within its box, in a font small
// enough for the whole text to fit.
QLabel *explanation(QWidget *parent, const QString &name, const QStringList &lines, double x, double y,
                    double width, double height)
{
    auto *label = new QLabel(lines.join(u'\n'), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, x, y, width, height);
    QFont font = label->font();
    // The text is measured in a very tall box of the label's width, so only the width decides the
    // wrapping. The font shrinks by 0.25 pt at a time, never below 5 pt, until the wrapped text is
    // no taller than the label.
    while (font.pointSizeF() > 5 && QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 100000),
                                                                      Qt::TextWordWrap, label->text())
                                            .height() > label->height()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
    return label;
}

// The tab strip's style: the application's, with a margin around the tab
// captions that the dialog can narrow.
class NarrowTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Only the horizontal tab margin is changed, and std::min lets hspace narrow the style's
        // own margin but never widen it.
        if (metric == PM_TabBarTabHSpace)
            return std::min(hspace, QProxyStyle::pixelMetric(metric, option, widget));
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int hspace = 24;
};

// The text colour of the chosen scenario's tab: a deep blue on a light
// window, a light one on a dark window, readable either way.
QColor tabMarkColour(const QPalette &palette)
{
    // A window lightness above one half counts as a light theme.
    return palette.color(QPalette::Window).lightnessF() > 0.5 ? QColor(0, 0, 128) : QColor(160, 200, 255);
}

// +1 for the keys that show the next tab, -1 for those that show the one
// before, 0 for any other key.
int tabStep(const QKeyEvent &key)
{
    // The keypad flag is dropped so keypad PgUp/PgDn also work. The modifiers must match exactly,
    // so Ctrl+Alt+Tab gives 0.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown))
        return 1;
    if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_PageUp)
        return -1;
    // Qt may report Shift+Tab as Backtab, so both keys are accepted.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
        && (key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab))
        return -1;
    return 0;
}

} // namespace

FrmDane::FrmDane(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("FrmDane"));
    setWindowTitle(QStringLiteral("Dane"));

    buildMenu();
    // The menu bar is a child widget at the top, so the client area grows by its height m_top, and
    // the controls placed on the dialog itself move down by it.
    m_top = m_menu->sizeHint().height();
    m_menu->setGeometry(0, 0, px(8415, this), m_top);
    setFixedClientSize(this, 8415, 6630, m_top);

    // The banner runs below the menu bar.
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora,
                                   QStringLiteral("Dane silnika..."), m_top);

    // The tab strip: a bar of six tabs over a panel; the frames lie on the panel.
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setDrawBase(false);
    m_tabs->setIconSize(QSize(10, 10));
    for (int tab = 1; tab <= 6; ++tab) {
        const int index = m_tabs->addTab(QString::fromUtf8(kTabs[tab - 1].caption));
        // A tab's data is true only while its scenario is the chosen one; isTabMarked reads it.
        m_tabs->setTabData(index, false);
    }
    m_tabs->setTabToolTip(0, QStringLiteral("Parametry schematu zastępczego silnika"));
    const int stripWidth = px(7935, this);
    // The captions in the face and size of the dialog's controls, with room
    // for the mark of the chosen scenario; the margins around the captions
    // narrow first, and only then, on a screen with unusually wide fonts,
    // the face.
    QFont tabFont = dialogFont();
    tabFont.setBold(false);
    m_tabs->setFont(tabFont);
    // Room is kept for the check icon of the chosen tab, plus 4 px.
    const int markWidth = m_tabs->iconSize().width() + 4;
    int captions = 0;
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        captions += QFontMetrics(tabFont).horizontalAdvance(m_tabs->tabText(tab));
    auto *tabStyle = new NarrowTabStyle;
    tabStyle->setParent(m_tabs);
    // The width left over is shared among the tabs and clamped to 6..24. For example, a 600 px
    // strip with 450 px of captions and a 14 px mark gives (600 − 450 − 14 − 8)/6 = 21.
    tabStyle->hspace = std::clamp((stripWidth - captions - markWidth - 8) / m_tabs->count(), 6, 24);
    m_tabs->setStyle(tabStyle);
    const auto stripFits = [&] { return m_tabs->sizeHint().width() + markWidth <= stripWidth; };
    // Only when the narrowest margins still overflow does the font shrink, by 0.25 pt at a time
    // down to 5 pt.
    while (tabFont.pointSizeF() > 5 && !stripFits()) {
        tabFont.setPointSizeF(tabFont.pointSizeF() - 0.25);
        m_tabs->setFont(tabFont);
    }
    const int tabHeight = std::min(m_tabs->sizeHint().height(), px(360, this));
    m_tabs->setGeometry(px(360, this), px(120, this) + m_top, stripWidth, tabHeight);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TabPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(px(360, this), px(120, this) + m_top + tabHeight, stripWidth,
                       px(6375, this) - tabHeight);

    for (int tab = 1; tab <= 6; ++tab) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(kTabs[tab - 1].frame));
        // All six frames lie at the same place, and only the visible one shows; tab 1 at the
        // start.
        place(frame, 480, 480, 7695, 5895, m_top);
        frame->setVisible(tab == 1);
        m_frames[tab - 1] = frame;
    }
    buildMotorFrame(m_frames[0]);
    buildScenarioFrame(m_frames[1]);
    buildRangeFrame(m_frames[2], UVaried, {QStringLiteral("Napięcie U od "), QStringLiteral("do "),
                                           QStringLiteral("z krokiem ")}, "Command9");
    buildRangeFrame(m_frames[3], UfVaried, {QStringLiteral("Napięcie U od "), QStringLiteral("do"),
                                            QStringLiteral("z krokiem "), QStringLiteral("U / f = ")}, "Command8");
    buildRangeFrame(m_frames[4], FVaried, {QStringLiteral("Częstotliwość od "), QStringLiteral("do "),
                                           QStringLiteral("z krokiem ")}, "Command7");
    buildRangeFrame(m_frames[5], R2Varied, {QStringLiteral("Rezystancja od "), QStringLiteral("do "),
                                            QStringLiteral("z krokiem ")}, "Command6");

    // Once any field changes after "Wyczyść pola", Ctrl+Z is that box's own again.
    for (QLineEdit *box : std::as_const(m_fields)) {
        // This is connected after every page is built, so it covers the motor boxes and the range
        // boxes alike. m_clearing keeps the dialog's own filling from dropping the saved motor.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_clearing)
                m_beforeClearing.reset();
        });
    }

    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setFont(dialogFont());
    // No button is auto-default; Return is handled by the event filter instead.
    cancel->setAutoDefault(false);
    place(cancel, 5040, 5640, 1215, 375, m_top);
    fitButton(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setFont(dialogFont());
    m_ok->setAutoDefault(false);
    place(m_ok, 6360, 5640, 1215, 375, m_top);
    fitButton(m_ok);
    // OK stays disabled until chooseScenario enables it.
    m_ok->setEnabled(false);
    m_ok->setToolTip(kChooseScenarioFirst);
    connect(m_ok, &QPushButton::clicked, this, &FrmDane::runOk);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { selectTab(index + 1); });

    // Every control passes its keys by the dialog first: Return on a button,
    // Ctrl+Tab and Ctrl+PgUp/PgDn anywhere.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);

    // The dialog edits a draft; the model sees nothing of it before an
    // accepted "OK". A model that already ran: the entered motor, the
    // accepted ranges and the chosen scenario come back.
    m_draft = m_session.model;
    m_ratedSpeed = m_session.ratedSpeed;
    VelmoraModel &model = m_draft;
    if (model.DataEntered) {
        // A computation leaves the last curve's values in the motor, and this brings back the
        // values that were entered.
        restoreForEditing(model);
        const DataFieldTexts texts = dialogFieldsFromModel(model, m_session.locale);
        fillMotorFields(texts.motor);
        // Every scenario's range is filled, not only the chosen one, so switching scenarios keeps
        // what was accepted before.
        for (int16_t kind : {FVaried, UfVaried, R2Varied, UVaried})
            fillRangeFields(kind, texts.ranges.of(kind));
        // m_options is indexed by scenario kind, and this check keeps any value outside
        // FVaried..UVaried from indexing it.
        if (model.Scenario >= FVaried && model.Scenario <= UVaried) {
            m_options[size_t(model.Scenario)]->setChecked(true);
            chooseScenario(model.Scenario);
        }
    }
}

FrmDane *FrmDane::open(Session &session, QWidget *parent)
{
    auto *dialog = new FrmDane(session, parent);
    showModal(dialog);
    return dialog;
}

void FrmDane::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first motor box only on the first show.
    if (!m_shown) {
        m_shown = true;
        focusField(QStringLiteral("TxtU"));
    }
}

void FrmDane::buildMenu()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MenuBar"));
    // A non-native menu bar stays inside the dialog, so its height m_top counts in the layout.
    m_menu->setNativeMenuBar(false);
    QMenu *file = m_menu->addMenu(QStringLiteral("&Plik"));
    file->setObjectName(QStringLiteral("mnuPlik"));
    QAction *open = file->addAction(QStringLiteral("Otwórz plik z danymi"));
    open->setObjectName(QStringLiteral("mnuOtworz"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &FrmDane::openFile);
    QAction *save = file->addAction(QStringLiteral("Zapisz plik z danymi"));
    save->setObjectName(QStringLiteral("mnuZapisz"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &FrmDane::saveFile);
    file->addSeparator();
    QAction *clear = file->addAction(QStringLiteral("Wyczyść pola"));
    clear->setObjectName(QStringLiteral("mnuWyczysc"));
    // Ctrl+C is taken from the text boxes' copy by the event filter's ShortcutOverride, so this
    // action receives it.
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(clear, &QAction::triggered, this, &FrmDane::clearFields);
    // Ctrl+C is where a user expects "copy": one Ctrl+Z brings the whole
    // motor back. While there is nothing to bring back, each text box keeps
    // its own undo.
    auto *undoClear = new QAction(this);
    undoClear->setObjectName(QStringLiteral("UndoClearing"));
    // The boxes give Ctrl+Z up to this action only while m_beforeClearing holds a motor; otherwise
    // their own undo handles it.
    undoClear->setShortcut(QKeySequence::Undo);
    connect(undoClear, &QAction::triggered, this, &FrmDane::undoClearing);
    addAction(undoClear);
    QAction *example = m_menu->addAction(QStringLiteral("Przykład"));
    example->setObjectName(QStringLiteral("mnuPrzyklad"));
    connect(example, &QAction::triggered, this, &FrmDane::fillExampleMotor);
    // The shortcuts work while the menu is closed.
    addActions({open, save, clear});
}

void FrmDane::buildMotorFrame(QFrame *frame)
{
    const QFont boxFont = dialogFont();
    QList<QWidget *> labels;
    for (const MotorRow &row : kMotorRows) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QLatin1String(row.box));
        box->setFont(boxFont);
        // The boxes sit at x 4710, the right-aligned labels just to their left, and the units at
        // 6200.
        place(box, 4710, row.y, 1400, 285);
        box->installEventFilter(this);
        m_fields.insert(box->objectName(), box);

        auto *label = new QLabel(QString::fromUtf8(row.label), frame);
        label->setObjectName(QStringLiteral("Label_") + box->objectName());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, row.y, 4620, 285);
        label->setBuddy(box);
        labels.append(label);

        // An empty unit, as for p, gets no unit label.
        if (*row.unit) {
            auto *unit = new QLabel(QString::fromUtf8(row.unit), frame);
            unit->setObjectName(QStringLiteral("Unit_") + box->objectName());
            place(unit, 6200, row.y, 700, 285);
        }
    }
    shrinkTogether(labels);

    auto *notesLabel = new QLabel(QStringLiteral("Uwagi:"), frame);
    notesLabel->setObjectName(QStringLiteral("LabelUwagi"));
    place(notesLabel, 420, 3420, 1500, 255);
    m_notes = new QPlainTextEdit(frame);
    m_notes->setObjectName(QStringLiteral("TxtUwagi"));
    m_notes->setFont(boxFont);
    // Tab leaves the notes instead of typing a tab character.
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setTabChangesFocus(true);
    place(m_notes, 420, 3720, 5680, 1005);
    m_notes->installEventFilter(this);
    notesLabel->setBuddy(m_notes);
    // The notes take what the data file holds: 300 bytes, in which a line
    // break takes two (CR LF). Whatever the box accepts is saved whole.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_clearing)
            m_beforeClearing.reset();
        const QString text = m_notes->toPlainText();
        // While the stored length fits, nothing changes. Otherwise the text is cut by notesThatFit
        // with the box's signals blocked, so this handler does not run again, and the cursor goes
        // to the end.
        if (storedNotesLength(text) <= kMotorNotesSize)
            return;
        QSignalBlocker block(m_notes);
        m_notes->setPlainText(notesThatFit(text));
        m_notes->moveCursor(QTextCursor::End);
    });

    auto *example = new QPushButton(QStringLiteral("Dane przykładowe"), frame);
    example->setObjectName(QStringLiteral("Command3"));
    example->setFont(boxFont);
    example->setAutoDefault(false);
    example->setToolTip(kExampleMotorTip);
    place(example, 420, 5160, 3255, 375);
    fitButton(example);
    connect(example, &QPushButton::clicked, this, &FrmDane::fillExampleMotor);

    // The circuit estimated from laboratory tests or catalogue figures,
    // between the notes and the example button.
    const struct {
        const char *name;
        const char *caption;
        FrmSzacowanie::Source source;
        double x;
    } estimates[] = {
        {"CmdZPomiarow", "Z pomiarów...", FrmSzacowanie::Source::Tests, 420},
        {"CmdZKatalogu", "Z katalogu...", FrmSzacowanie::Source::Catalogue, 2340},
    };
    for (const auto &e : estimates) {
        auto *button = new QPushButton(QString::fromUtf8(e.caption), frame);
        button->setObjectName(QLatin1String(e.name));
        button->setFont(boxFont);
        button->setAutoDefault(false);
        place(button, e.x, 4800, 1800, 330);  // under the notes
        fitButton(button);
        const FrmSzacowanie::Source source = e.source;
        // Each button captures its own source by value.
        connect(button, &QPushButton::clicked, this, [this, source] { openEstimate(source); });
    }
}

FrmSzacowanie *FrmDane::openEstimate(FrmSzacowanie::Source source)
{
    FrmSzacowanie *dialog = FrmSzacowanie::open(m_session, source, this);
    // Each estimate dialog opened from here fills the motor fields when its estimate is accepted.
    connect(dialog, &FrmSzacowanie::estimateAccepted, this,
            [this](const estimate::Estimate &estimate) { fillFromEstimate(estimate); });
    return dialog;
}

void FrmDane::fillFromEstimate(const estimate::Estimate &estimate)
{
    MotorFieldTexts texts = motorFieldsFromModel(estimate.motor, m_session.locale);
    const QString notes = m_notes->toPlainText();
    // The estimate's origin is appended on a new line after any notes already there, then cut to
    // what the file holds.
    texts.Uwagi = notesThatFit(notes.isEmpty() ? estimate.origin : notes + u'\n' + estimate.origin);
    // The fields are replaced through replaceMotorFields, so Ctrl+Z brings back the motor from
    // before the estimate. The rated speed changes after the snapshot, which keeps the old one.
    replaceMotorFields(texts);
    m_ratedSpeed = estimate.ratedSpeed;
}

void FrmDane::buildScenarioFrame(QFrame *frame)
{
    struct Option {
        int16_t kind;
        double y;
        const char *caption;
    };
    static const Option options[] = {
        {UVaried, 840, "U = Variab; f = Const; R = Const; L = Const"},
        {UfVaried, 1440, "U = Variab; f = Variab; U / f = Const; R = Const; L = Const"},
        {FVaried, 2040, "U = Const; f = Variab; R = Const; L = Const"},
        {R2Varied, 2640, "U = Const; f = Const; R = Const; L = Const; R2 = Variab"},
    };
    for (const Option &o : options) {
        auto *option = new QRadioButton(QString::fromUtf8(o.caption), frame);
        // The object name carries the kind, and m_options is indexed by that same kind.
        option->setObjectName(QStringLiteral("Opt%1").arg(o.kind));
        option->setFont(dialogFont());
        place(option, 600, o.y, 6900, 375);
        const int16_t kind = o.kind;
        connect(option, &QRadioButton::clicked, this, [this, kind] { chooseScenario(kind); });
        m_options[size_t(kind)] = option;
    }
    shrinkTogether({m_options.begin() + 1, m_options.end()}, 24);
}

void FrmDane::buildRangeFrame(QFrame *frame, int16_t kind, const QStringList &labels, const char *exampleButton)
{
    // scenarioBoxes names three boxes, or four for UfVaried with its ratio. The labels are taken
    // by the same index, and value gives an empty text when there are fewer labels than boxes.
    const QStringList boxes = scenarioBoxes(kind);
    const QFont boxFont = dialogFont();
    for (int i = 0; i < boxes.size(); ++i) {
        const double y = 480 + 300 * i;
        auto *box = new QLineEdit(frame);
        box->setObjectName(boxes[i]);
        box->setFont(boxFont);
        place(box, 1530, y, 1400, 285);
        box->installEventFilter(this);
        m_fields.insert(box->objectName(), box);

        auto *label = new QLabel(labels.value(i), frame);
        label->setObjectName(QStringLiteral("Label_") + boxes[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(label, 60, y, 1440, 285);
        shrinkToFit(label, label->text(), label->width());
        label->setBuddy(box);
    }

    // While no scenario is chosen, the way out of a range tab.
    QLabel *hint = fittedLabel(frame, QStringLiteral("LabelWybierzParametr"), kChooseScenarioFirst, 60, 90, 7500, 285);
    // Grey as a line that only explains, in the theme's placeholder colour:
    // a disabled label would be drawn too faint (or etched) to read.
    hint->setForegroundRole(QPalette::PlaceholderText);
    m_scenarioHints.append(hint);

    auto *example = new QPushButton(QStringLiteral("Dane przykładowe"), frame);
    example->setObjectName(QLatin1String(exampleButton));
    example->setFont(boxFont);
    example->setAutoDefault(false);
    place(example, 3360, 480, 2535, 375);
    fitButton(example);
    connect(example, &QPushButton::clicked, this, [this, kind] { fillExampleRange(kind); });

    addExplanation(frame, kind);
}

void FrmDane::addExplanation(QFrame *frame, int16_t kind)
{
    // The formula ink is read from the palette when the page is built.
    const QColor ink = palette().color(QPalette::WindowText);
    QFont formulaFont = font();
    formulaFont.setPointSizeF(10);
    switch (kind) {
    case UVaried: {
        explanation(frame, QStringLiteral("LabelOpisU"),
                    {QStringLiteral("M = f(n)"),
                     QStringLiteral("Moment obrotowy maszyny indukcyjnej jest proporcjonalny do kwadratu napięcia "
                                    "zasilającego przy wszystkich prędkościach, a więc przy momencie rozruchowym, "
                                    "momencie maksymalnym i momencie przy poślizgu znamionowym."),
                     QStringLiteral("I1 = f(n)"),
                     QStringLiteral("Ponieważ prąd stojana wyraża się związkiem: I1 = I2'+ I0, zatem wobec małej "
                                    "stosunkowo wartości prądu I0, przebieg prądu stojana I1, w funkcji prędkości "
                                    "jest podobny do przebiegu prądu wirnika. Początkowym prądem rozruchowym "
                                    "silnika indukcyjnego jest prąd przy nieruchomym wirniku. Pomijając gałąź "
                                    "poprzeczną można ten prąd określić zależnością:")},
                    315, 1560, 7095, 1815);
        auto *formula = new QLabel(frame);
        formula->setObjectName(QStringLiteral("PictureIk"));
        place(formula, 360, 3720, 2715, 705);
        formula->setPixmap(formulaPicture(formula->size(),
                                          {{QStringLiteral("Iₖ = "), {}},
                                           {QStringLiteral("U₁"),
                                            QStringLiteral("√((R₁ + R′₂)² + (X₁ + X′₂)²)")}},
                                          formulaFont, ink));
        formula->setAccessibleName(QStringLiteral("Iₖ = U₁ / √((R₁ + R′₂)² + (X₁ + X′₂)²)"));
        explanation(frame, QStringLiteral("LabelOpisU2"),
                    {QStringLiteral("Eta = f(n) Przy obniżaniu napięcia zasilającego sprawność silnika maleje. "
                                    "Jednakże prędkość wirowania pola, a więc prędkość pola pozostaje stała. Gdy "
                                    "obniża się napięcie zasilania, a moment zasilania jest stały, to prędkość "
                                    "silnika nieco się zmniejsza, rośnie poślizg, a więc sprawność maleje.")},
                    3360, 3480, 4095, 1215);
        break;
    }
    case UfVaried:
        explanation(frame, QStringLiteral("LabelOpisUf"),
                    {QStringLiteral("M = f(n)"),
                     QStringLiteral("Jeżeli nie wchodzą  w grę przedziały częstotliwości bardzo małych ani bardzo "
                                    "dużych, to przy zachowaniu warunku U / f = const  i założeniu, że R1 = 0 można "
                                    "uznać, że moment maksymalny jest stały. Na charakterystyce uwzględniono R1 i "
                                    "przy zmniejszaniu częstotliwości moment nieznacznie maleje."),
                     QStringLiteral("P2 = f(n)"),
                     QStringLiteral("Przy zwiększaniu napięcia zasilającego zwiększa się moc P2."),
                     QStringLiteral("Eta = f(n)"),
                     QStringLiteral("Zmniejszenie napięcia powoduje zmniejszenie sprawności, obniżanie "
                                    "częstotliwości powoduje zmniejszenie prędkości n, a zatem zmniejszenie "
                                    "wartości P2, powoduje zmieszenie sprawności.")},
                    315, 1920, 7095, 2175);
        break;
    case FVaried:
        explanation(frame, QStringLiteral("LabelOpisf"),
                    {QStringLiteral("M = f(n)"),
                     QStringLiteral("Moment maksymalny jest odwrotnie proporcjonalny do kwadratu częstotliwości"),
                     QStringLiteral("I1 = f(n)"),
                     QStringLiteral("Zmniejszanie częstotliwości powoduje zwiększenie prądu rozruchowego oraz prądu "
                                    "biegu jałowego ze względu na zmniejszenie reaktancji."),
                     QStringLiteral("P2 = f(n)"),
                     QStringLiteral("Zmniejszenie częstotliwości przy stałym napięciu zasilania powoduje wzrost "
                                    "przeciążalności silnika (wzrost mocy wirnika).")},
                    315, 1680, 7095, 1695);
        break;
    case R2Varied: {
        explanation(frame, QStringLiteral("LabelOpisR"),
                    {QStringLiteral("M = f(n)"),
                     QStringLiteral("Przy włączaniu dodatkowej rezystancji w obwód wirnika  moment maksymalny "
                                    "pozostaje stały, poślizg krytyczny zwiększa się, charakterystyki tracą "
                                    "naturalną sztywność, zwiększa się moment rozruchowy."),
                     QStringLiteral("P1 = f(n)"),
                     QStringLiteral("Zwiększanie rezystancji w obwodzie wirnika powoduje zmniejszenie poboru mocy P1."),
                     QStringLiteral("Eta = f(n)"),
                     QStringLiteral("Przy regulacji prędkości przez przyłączanie rezystancji w obwód wirnika, "
                                    "sprawność jest w przybliżeniu równa stosunkowi prędkości silnika do jego "
                                    "prędkości synchronicznej.")},
                    315, 1680, 7095, 1815);
        auto *formula = new QLabel(frame);
        formula->setObjectName(QStringLiteral("PictureEta"));
        place(formula, 1800, 3720, 3795, 675);
        formula->setPixmap(formulaPicture(formula->size(),
                                          {{QStringLiteral("η = "), {}},
                                           {QStringLiteral("Pmech"), QStringLiteral("P₁")},
                                           {QStringLiteral(" ≈ "), {}},
                                           {QStringLiteral("Pmech"), QStringLiteral("Pe")},
                                           {QStringLiteral(" = "), {}},
                                           {QStringLiteral("Pe (1 − s)"), QStringLiteral("Pe")},
                                           {QStringLiteral(" = 1 − s = "), {}},
                                           {QStringLiteral("n"), QStringLiteral("n₁")}},
                                          formulaFont, ink));
        formula->setAccessibleName(QStringLiteral("η = Pmech / P₁ ≈ Pmech / Pe = Pe (1 − s) / Pe = 1 − s = n / n₁"));
        break;
    }
    default:
        break;
    }
}

QLineEdit *FrmDane::field(const QString &name) const { return m_fields.value(name); }

void FrmDane::selectTab(int tab)
{
    if (tab < 1 || tab > 6)
        return;
    {
        // Blocking signals keeps currentChanged from calling selectTab again.
        QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(tab - 1);
    }
    // Each tab's caption starts with a different character (D, P, 1..4), so choosing the tab
    // already shown keeps frames and focus as they are.
    const QString key = QString(QLatin1Char(kTabs[tab - 1].caption[0]));
    if (key == m_lastTabKey)
        return;
    m_lastTabKey = key;
    for (QFrame *frame : m_frames)
        frame->setVisible(false);
    m_frames[tab - 1]->setVisible(true);
    focusField(focusOfTab(tab));
}

bool FrmDane::isTabMarked(int tab) const
{
    return tab >= 1 && tab <= 6 && m_tabs->tabData(tab - 1).toBool();
}

void FrmDane::chooseScenario(int16_t kind)
{
    m_ok->setEnabled(true);
    m_ok->setToolTip(QString());
    for (QLabel *hint : std::as_const(m_scenarioHints))
        hint->setVisible(false);
    m_draft.Scenario = kind;
    // scenarioTab gives the range tab of the kind. Only tabs 3..6 are marked or unmarked.
    const int marked = scenarioTab(kind);
    for (int tab = 3; tab <= 6; ++tab) {
        const bool on = tab == marked;
        m_tabs->setTabData(tab - 1, on);
        // The chosen scenario's tab is highlighted.
        m_tabs->setTabTextColor(tab - 1, on ? tabMarkColour(palette()) : QColor());
        m_tabs->setTabIcon(tab - 1, on ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    }
}

void FrmDane::focusField(const QString &name)
{
    if (name.isEmpty())
        return;
    // The notes are a plain text edit outside m_fields, so they are focused apart.
    if (name == QLatin1String("TxtUwagi")) {
        m_notes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QLineEdit *box = field(name)) {
        box->setFocus(Qt::OtherFocusReason);
        // Selecting the whole text lets typing replace the old value.
        box->selectAll();
    }
}

void FrmDane::fillMotorFields(const MotorFieldTexts &texts)
{
    // These names must match kMotorRows exactly, case included ("txtX1").
    field(QStringLiteral("TxtU"))->setText(texts.U);
    field(QStringLiteral("Txtf"))->setText(texts.f);
    field(QStringLiteral("Txtp"))->setText(texts.p);
    field(QStringLiteral("TxtR1"))->setText(texts.R1);
    field(QStringLiteral("txtX1"))->setText(texts.L1);
    field(QStringLiteral("TxtR2"))->setText(texts.R2);
    field(QStringLiteral("TxtX2"))->setText(texts.L2);
    field(QStringLiteral("TxtRfe"))->setText(texts.Rfe);
    field(QStringLiteral("TxtXo"))->setText(texts.Lmi);
    field(QStringLiteral("TxtdPmo"))->setText(texts.dPmo);
    m_notes->setPlainText(texts.Uwagi);
}

void FrmDane::fillRangeFields(int16_t kind, const RangeFieldTexts &texts)
{
    const QStringList boxes = scenarioBoxes(kind);
    // The values follow the order of the boxes; three-box scenarios never read the ratio.
    const QString values[4] = {texts.from, texts.to, texts.step, texts.ratio};
    for (int i = 0; i < boxes.size() && i < 4; ++i)
        field(boxes[i])->setText(values[i]);
}

DataFieldTexts FrmDane::fieldTexts() const
{
    DataFieldTexts texts;
    MotorFieldTexts &m = texts.motor;
    m.U = field(QStringLiteral("TxtU"))->text();
    m.f = field(QStringLiteral("Txtf"))->text();
    m.p = field(QStringLiteral("Txtp"))->text();
    m.R1 = field(QStringLiteral("TxtR1"))->text();
    m.L1 = field(QStringLiteral("txtX1"))->text();
    m.R2 = field(QStringLiteral("TxtR2"))->text();
    m.L2 = field(QStringLiteral("TxtX2"))->text();
    m.Rfe = field(QStringLiteral("TxtRfe"))->text();
    m.Lmi = field(QStringLiteral("TxtXo"))->text();
    m.dPmo = field(QStringLiteral("TxtdPmo"))->text();
    m.Uwagi = m_notes->toPlainText();
    for (int16_t kind : {FVaried, UfVaried, R2Varied, UVaried}) {
        const QStringList boxes = scenarioBoxes(kind);
        RangeFieldTexts &r = texts.ranges.of(kind);
        QString *targets[4] = {&r.from, &r.to, &r.step, &r.ratio};
        for (int i = 0; i < boxes.size() && i < 4; ++i)
            *targets[i] = field(boxes[i])->text();
    }
    return texts;
}

void FrmDane::showMessage(const common::messages::Message &message)
{
    // When pageFirst is set, the page is shown before the message box as well as after it.
    if (message.pageFirst && message.page)
        selectTab(*message.page);
    common::messages::Message shown = message;
    // Message texts break lines with "\r", which the message box gets as "\n".
    shown.text.replace(u'\r', u'\n');
    common::ui::showMessage(m_session.prompts, this, shown);
    if (message.page)
        selectTab(*message.page);
    focusField(message.field);
}

void FrmDane::runOk()
{
    // A fault stops here and leaves the session as it was. A note is shown, but the data is still
    // committed.
    const AcceptResult result = acceptData(m_draft, fieldTexts(), m_session.locale);
    if (result.fault) {
        showMessage(*result.fault);
        return;
    }
    if (result.note)
        showMessage(*result.note);
    commitAcceptedData(m_session.model, m_draft);
    m_session.ratedSpeed = m_ratedSpeed;
    // The motor record is built from the field texts read afresh.
    m_session.acceptedMotor = motorRecordFromFields(fieldTexts().motor, m_session.locale);
    accept();
    emit dataAccepted();
}

void FrmDane::fillExampleMotor()
{
    fillMotorFields(exampleMotorFields(m_session.locale));
    // The example motor comes without a rated speed.
    m_ratedSpeed.reset();
}

void FrmDane::fillExampleRange(int16_t kind) { fillRangeFields(kind, exampleRangeFields(kind, m_session.locale)); }

void FrmDane::replaceMotorFields(const MotorFieldTexts &texts)
{
    // The fields and rated speed are saved first, so undoClearing can put both back.
    const MotorFieldTexts before = fieldTexts().motor;
    const std::optional<double> ratedBefore = m_ratedSpeed;
    // While m_clearing is set, the textChanged handlers leave the saved motor alone.
    m_clearing = true;
    fillMotorFields(texts);
    m_clearing = false;
    m_beforeClearing = Replaced{before, ratedBefore};
}

void FrmDane::clearFields()
{
    // Clearing goes through replaceMotorFields with empty texts, so Ctrl+Z works for it. The rated
    // speed is dropped after the snapshot, so undo restores it too.
    replaceMotorFields({});
    m_ratedSpeed.reset();
    focusField(QStringLiteral("TxtU"));
}

bool FrmDane::undoClearing()
{
    // Returns false when there is no motor to bring back.
    if (!m_beforeClearing)
        return false;
    const Replaced before = *m_beforeClearing;
    m_clearing = true;
    fillMotorFields(before.fields);
    m_clearing = false;
    m_ratedSpeed = before.ratedSpeed;
    m_beforeClearing.reset();
    return true;
}

void FrmDane::openFile()
{
    const QString path =
        m_session.prompts.openFileName(this, QStringLiteral("Otwórz"), motorFileFilter(), m_session.model.WorkFolder);
    if (path.isEmpty())
        return;
    const auto loaded = loadMotorFile(path);
    if (const auto *fault = std::get_if<common::messages::Message>(&loaded)) {
        showMessage(*fault);
        return;
    }
    const MotorRecord &record = std::get<MotorRecord>(loaded);
    // The loaded record is kept encoded in the session.
    m_session.motorInFile = encodeMotorRecord(record);
    // These fields are filled with m_clearing unset, so the textChanged handlers drop any motor
    // saved for Ctrl+Z.
    fillMotorFields(motorFieldsFromRecord(record, m_session.locale));
    m_ratedSpeed.reset();
}

void FrmDane::saveFile()
{
    const MotorFieldTexts texts = fieldTexts().motor;
    // The motor fields are checked as for saving before anything is written.
    if (const auto fault = validateMotorFields(texts, m_session.locale, MotorCheck::Saving)) {
        showMessage(*fault);
        return;
    }
    // Said before the file is chosen, not found out as "?" in it later.
    if (const auto fault = notesCharacterFault(texts.Uwagi)) {
        showMessage(*fault);
        return;
    }
    saveMotorRecordAs(m_session, this, motorRecordFromFields(texts, m_session.locale));
}

bool FrmDane::enterPressed(QWidget *box)
{
    // One column per range page, in box order. Return moves down a column, and its last box runs
    // OK.
    static const char *const columns[][5] = {
        {"Text11", "Text12", "Text13", nullptr, nullptr},
        {"Text4", "Text5", "Text6", "Text7", nullptr},
        {"Text1", "Text2", "Text3", nullptr, nullptr},
        {"Text8", "Text9", "Text10", nullptr, nullptr},
    };
    const QString name = box->objectName();
    for (size_t i = 0; i < std::size(kMotorRows); ++i) {
        if (name == QLatin1String(kMotorRows[i].box)) {
            // After the last motor row, Return moves to the notes.
            focusField(i + 1 < std::size(kMotorRows) ? QString::fromLatin1(kMotorRows[i + 1].box)
                                                     : QStringLiteral("TxtUwagi"));
            return true;
        }
    }
    for (const auto &column : columns) {
        for (int i = 0; i < 5 && column[i]; ++i) {
            if (name != QLatin1String(column[i]))
                continue;
            // The last box of a range does what "OK" does, and nothing while
            // "OK" is disabled (no scenario chosen yet).
            if (i + 1 < 5 && column[i + 1])
                focusField(QString::fromLatin1(column[i + 1]));
            else if (m_ok->isEnabled())
                runOk();
            return true;
        }
    }
    return false;
}

bool FrmDane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+C belongs to "Wyczyść pola", not to the text box's copy.
        auto *key = static_cast<QKeyEvent *>(event);
        // Taking the override keeps the box from claiming Ctrl+C, so the dialog's shortcut fires.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier)
            return true;
        // Ctrl+Z right after clearing brings back every field, not the one box.
        if (key->matches(QKeySequence::Undo) && m_beforeClearing)
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Tab and Ctrl+PgDn show the next tab, Ctrl+Shift+Tab and
        // Ctrl+PgUp the one before, round the strip.
        if (const int step = tabStep(*static_cast<QKeyEvent *>(event))) {
            // The index wraps round the six tabs: from tab 6, +1 gives (5 + 1 + 6) mod 6 + 1 = 1;
            // from tab 1, −1 gives (0 − 1 + 6) mod 6 + 1 = 6.
            selectTab((m_tabs->currentIndex() + step + 6) % 6 + 1);
            return true;
        }
    }
    // Return in the notes stays a line break.
    if (event->type() == QEvent::KeyPress && watched != m_notes) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Return on a button presses it, as the space bar does.
            if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
                if (button->isEnabled())
                    button->click();
                // A disabled button still takes Return, so the key goes no further.
                return true;
            }
            // Boxes outside the motor rows and range columns return false and get the default
            // handling.
            if (auto *box = qobject_cast<QWidget *>(watched); box && enterPressed(box))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
