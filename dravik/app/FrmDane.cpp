// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmDane.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "common/text/numbers.h"
#include "common/text/patterns.h"
#include "dravik/app/drive_pictures.h"
#include "dravik/app/session.h"
#include "dravik/data/drive_checks.h"
#include "dravik/data/drive_choices.h"
#include "dravik/data/drive_presets.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/results_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace dravik {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;
using namespace common::chrome::layout;
using namespace names;

namespace {

// The page rectangle, in the same twip units that `place()` and `setFixedClientSize` take. Every
// page frame gets this one rectangle and only one frame is visible at a time, so the pages overlay
// each other.
constexpr double kPageLeft = 3000, kPageTop = 390, kPageWidth = 5175, kPageHeight = 5160;
// The height of every field and option row; rows on a page are spaced 300 apart, leaving 15
// between them.
constexpr double kFieldHeight = 285;
// A target in `m_enterMovesTo` that means the OK button rather than a field. `eventFilter` tests
// for it before `focusField`, because no child carries this object name.
const QString kOk = QStringLiteral("OK");

// The tree's rows and the frames follow this order. `buildTree` maps row i to `kPageOrder[i]`,
// while `showPage` and `m_pages` index by `int(page)`, so the list must run in the enum's own
// value order.
constexpr DrivePage kPageOrder[] = {
    DrivePage::Rated,     DrivePage::Circuit, DrivePage::SupplyVoltage,
    DrivePage::SupplyCurrent, DrivePage::StartingResistors, DrivePage::Excitation,
    DrivePage::Load,      DrivePage::Braking, DrivePage::Simulation,
};

// Object names of the page frames, set in the constructor. The trailing empty return is reached
// only by a value outside the listed enumerators.
QString pageName(DrivePage page)
{
    switch (page) {
    case DrivePage::Rated: return QStringLiteral("FrRated");
    case DrivePage::Circuit: return QStringLiteral("FrCircuit");
    case DrivePage::SupplyVoltage: return QStringLiteral("FrSupplyVoltage");
    case DrivePage::SupplyCurrent: return QStringLiteral("FrSupplyCurrent");
    case DrivePage::StartingResistors: return QStringLiteral("FrStarting");
    case DrivePage::Excitation: return QStringLiteral("FrExcitation");
    case DrivePage::Load: return QStringLiteral("FrLoad");
    case DrivePage::Braking: return QStringLiteral("FrBraking");
    case DrivePage::Simulation: return QStringLiteral("FrSimulation");
    }
    return {};
}

// A value the program puts into a field (from the drive data, an example, a
// preset or a transfer) is shown from its first digit: QLineEdit leaves the
// cursor after the last character and scrolls a long number's start out of
// a narrow field. What the user types keeps the cursor where it is.
void showsFromStart(QLineEdit *box)
{
    // `setText` clears the modified flag and typing sets it. So only a program-set text sends the
    // cursor back to position 0; the user's own edits leave it alone.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->isModified())
            box->setCursorPosition(0);
    });
}

// "TxtRd1" is labelled by "LabelRd1" and measured by "UnitRd1".
QString suffixOf(const QString &name) { return name.startsWith(QLatin1String("Txt")) ? name.mid(3) : name; }

// An option or check box keeps its caption on one line: its font shrinks
// until caption and indicator fit the design width.
void fitCaption(QAbstractButton *button)
{
    // The room the caption cannot use: the indicator's width plus its gap to the text, both taken
    // from the style for a radio or check button. Four more pixels are passed on as slack.
    const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
    QStyle *style = button->style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button)
        + style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                             button);
    // The ampersands mark mnemonics and are not drawn, so they are left out of the measured
    // caption.
    shrinkToFit(button, button->text().remove(u'&'), button->width(), indicator + 4);
}

// A bold label running from `x` to 120 short of the page's right edge, 255 high. Its font is
// shrunk until the text fits that width.
QLabel *heading(QWidget *page, const QString &name, const QString &text, double x, double y)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // With x = 360 the heading is 5175 − 360 − 120 = 4695 wide.
    place(label, x, y, kPageWidth - x - 120, 255);
    shrinkToFit(label, text, label->width());
    return label;
}

// The text a single-precision value of the drive data gets in a field, in the session's locale.
QString shown(float value, const QLocale &locale) { return floatFieldText(value, locale); }

} // namespace

// A fixed-size dialog whose frame hints are customised to show the title. Closing it from the
// frame is routed by `trimWindowMenu` as a cancel.
FrmDane::FrmDane(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session)
{
    setObjectName(QStringLiteral("FrmDane"));
    setWindowTitle(QStringLiteral("Dane znamionowe, parametry symulacji."));
    // The client area in the same twip units as the pages, so the 5175-wide page at 3000 ends 210
    // short of the right edge.
    setFixedClientSize(this, 8385, 6420);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik,
                                   QStringLiteral("Dane znamionowe, dane do symulacji"));
    common::chrome::trimWindowMenu(this, common::chrome::FrameClose::Cancels);

    // The tree is built before the frames exist. That is why `buildTree` blocks its signals while
    // it sets the first row current.
    buildTree();
    // Each page gets its own frame on the shared rectangle. Only Rated starts visible, matching
    // the tree's first row.
    for (DrivePage p : kPageOrder) {
        auto *frame = new QFrame(this);
        frame->setObjectName(pageName(p));
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        place(frame, kPageLeft, kPageTop, kPageWidth, kPageHeight);
        frame->setVisible(p == DrivePage::Rated);
        m_pages[size_t(p)] = frame;
    }
    // The groups must exist before the page builders pass them to `addOption`. The supply group
    // spans two pages, so choosing an option on one page unchecks the option on the other.
    m_supplyGroup = new QButtonGroup(this);
    m_excitationGroup = new QButtonGroup(this);
    m_loadGroup = new QButtonGroup(this);

    // Each builder adds its fields and toggles to `m_fields` and `m_toggles`. It also adds Enter
    // targets to `m_enterMovesTo`, which `form()`, `applyForm` and `eventFilter` later read by
    // object name.
    buildRatedPage(page(DrivePage::Rated));
    buildCircuitPage(page(DrivePage::Circuit));
    buildSupplyVoltagePage(page(DrivePage::SupplyVoltage));
    buildSupplyCurrentPage(page(DrivePage::SupplyCurrent));
    buildStartingPage(page(DrivePage::StartingResistors));
    buildExcitationPage(page(DrivePage::Excitation));
    buildLoadPage(page(DrivePage::Load));
    buildBrakingPage(page(DrivePage::Braking));
    buildSimulationPage(page(DrivePage::Simulation));
    // `m_ok` is created here; `eventFilter` needs it as soon as Enter is pressed in a field.
    buildButtons();

    // The dialog edits a copy of DriveData: what its controls write goes
    // into the copy, and only an accepted "OK" puts the copy in its place.
    // It names the results of a program that has none yet.
    m_draft = m_session.data;
    // Only the copy is named, so a cancelled dialog leaves the session's empty name untouched.
    if (m_draft.ResultsName.isEmpty())
        m_draft.ResultsName = QStringLiteral("Symulacja");
    // The controls are filled first and the locks are computed from them. The toggles are
    // connected to `choose()` only afterwards, so filling the form writes nothing into the copy.
    applyForm(driveFormFromData(m_draft, m_session.locale));
    applyLocks();
    connectBehaviours();
    // The list shows the results files found in the copy's work folder.
    refreshFileList();
}

// The dialog is created on the heap and handed to `showModal`; the caller gets the pointer, for
// example to connect `dataAccepted`.
FrmDane *FrmDane::open(Session &session, QWidget *parent)
{
    auto *dialog = new FrmDane(session, parent);
    showModal(dialog);
    return dialog;
}

// Only the first showing puts the cursor in the Pn field with its text selected; later showings
// keep the focus where it was left.
void FrmDane::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        focusField(TxtPn);
    }
}

// ---------------------------------------------------------------- building

void FrmDane::buildTree()
{
    // A flat list of the pages: no root decoration, one column, no header.
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setAccessibleName(QStringLiteral("Grupy danych"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(8);
    place(m_tree, 360, 480, 2535, 5055);
    for (DrivePage p : kPageOrder) {
        auto *item = new QTreeWidgetItem(m_tree, {pageText(p)});
        // Each row keeps its page's key under `Qt::UserRole`.
        item->setData(0, Qt::UserRole, QString(pageKey(p)));
    }
    {
        // Without the blocker, `currentItemChanged` would reach `clickNode` before any page frame
        // exists.
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    // One handler serves both signals. `currentItemChanged` also passes the previous item, which
    // the lambda ignores. A null item, as when the current row is cleared, does nothing. A click
    // that also changes the current row reaches `clickNode` twice, and its `m_shownNode` check
    // drops the second call.
    const auto nodeClicked = [this](QTreeWidgetItem *item) {
        if (!item)
            return;
        const int index = m_tree->indexOfTopLevelItem(item);
        if (index >= 0)
            clickNode(kPageOrder[index]);
    };
    connect(m_tree, &QTreeWidget::itemClicked, this, nodeClicked);
    // Moving through the tree with the keyboard shows the pages as clicks do.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, nodeClicked);
}

// The common builder of a labelled numeric field. It registers the field by name for `form()` and
// `applyForm`, records how it is coloured when locked, and adds the caption and the optional unit
// beside it.
QLineEdit *FrmDane::addField(QWidget *page, const QString &name, const QString &label, const QString &unit, double x,
                             double y, double width, double labelLeft, bool buttonFaceWhenLocked)
{
    auto *box = new QLineEdit(page);
    box->setObjectName(name);
    box->setFont(dialogFont());
    // Wide enough for a value with every digit a single needs ("0,12345678"),
    // as a loaded file or a transferred design may fill it.
    const int needed = QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("0,12345678")) + 12;
    // The pixel width is converted to twips and rounded up. The larger of that and the design
    // width wins, so a narrow design width still holds eight decimals.
    width = std::max(width, std::ceil(common::chrome::pixelsToTwips(needed, box)));
    place(box, x, y, width, kFieldHeight);
    // Lets `eventFilter` catch Enter in this field and move to its entry in `m_enterMovesTo`.
    box->installEventFilter(this);
    showsFromStart(box);
    m_fields.insert(name, box);
    m_buttonFaceWhenLocked.insert(name, buttonFaceWhenLocked);

    auto *caption = new QLabel(label, page);
    caption->setObjectName(QStringLiteral("Label") + suffixOf(name));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption is right-aligned and ends 30 twips left of the field. With x 2610 and labelLeft
    // 90 it is 2490 wide.
    place(caption, labelLeft, y, x - 30 - labelLeft, kFieldHeight);
    shrinkToFit(caption, label, caption->width());
    caption->setBuddy(box);

    if (!unit.isEmpty()) {
        auto *unitLabel = new QLabel(unit, page);
        unitLabel->setObjectName(QStringLiteral("Unit") + suffixOf(name));
        // The unit starts 75 twips right of the field and runs to 60 short of the page's edge, but
        // never narrower than 300.
        const double left = x + width + 75;
        place(unitLabel, left, y, std::max(300.0, kPageWidth - left - 60), kFieldHeight);
        // A rich-text unit such as kgm<sup>2</sup> keeps its size, since its markup is not what is
        // drawn.
        if (!Qt::mightBeRichText(unit))
            shrinkToFit(unitLabel, unit, unitLabel->width());
    }
    return box;
}

// The option's caption runs to 120 short of the page's edge. Joining `group` makes it exclusive
// with the group's other options, which may lie on another page.
QRadioButton *FrmDane::addOption(QWidget *page, const QString &name, const QString &caption, double x, double y,
                                 QButtonGroup *group)
{
    auto *option = new QRadioButton(caption, page);
    option->setObjectName(name);
    place(option, x, y, kPageWidth - x - 120, kFieldHeight);
    fitCaption(option);
    group->addButton(option);
    m_toggles.insert(name, option);
    return option;
}

// A check box one label-row high (255) and `width` wide before it is trimmed.
QCheckBox *FrmDane::addCheck(QWidget *page, const QString &name, const QString &caption, double x, double y,
                             double width)
{
    auto *box = new QCheckBox(caption, page);
    box->setObjectName(name);
    place(box, x, y, width, 255);
    fitCaption(box);
    // Only the box and its caption take clicks, as they do on screen.
    box->resize(std::min(box->width(), box->sizeHint().width()), box->height());
    m_toggles.insert(name, box);
    return box;
}

// A vertical bar of text buttons named `name1`, `name2` and so on. Each passes its 1-based
// position to `onButton`, so the second caption calls `onButton(2)`.
QToolBar *FrmDane::addPresetBar(QWidget *page, const QString &name, const QStringList &captions, double x, double y,
                                double width, const std::function<void(int)> &onButton)
{
    auto *bar = new QToolBar(page);
    bar->setObjectName(name);
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const int barWidth = px(width, page);
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = bar->addAction(captions[i]);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        button->setObjectName(name + QString::number(i + 1));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        shrinkToFit(button, captions[i], barWidth, 16);
        connect(action, &QAction::triggered, this, [onButton, i] { onButton(i + 1); });
    }
    // Placed with no height, then given the height its buttons ask for.
    place(bar, x, y, width, 0);
    bar->resize(barWidth, bar->sizeHint().height());
    // Hidden until `clickNode` finds numbers in the fields the presets are computed from.
    bar->setVisible(false);
    return bar;
}

// The rated page: twelve fields in one column at x 2610, each 300 below the last. A gap at 3360
// leaves room for the Lff note and the initial-conditions heading.
void FrmDane::buildRatedPage(QWidget *page)
{
    heading(page, QStringLiteral("LabelRated"), QStringLiteral("Dane znamionowe silnika"), 375, 360);
    struct Row {
        const char *name;
        const char *label;
        const char *unit;
        double y;
        const char *next;
    };
    static const Row rows[] = {
        {TxtPn, "Moc silnika Pn = ", "kW", 600, TxtUan},
        {TxtUan, "Napięcie twornika Uan = ", "V", 900, TxtIan},
        {TxtIan, "Prąd twornika Ian = ", "A", 1200, TxtRa},
        {TxtRa, "Rezystancja twornika Ra = ", "Ohm", 1500, TxtLaa},
        {TxtLaa, "Indukcyjność twornika Laa = ", "mH", 1800, Txtnn},
        {Txtnn, "Prędkość obrotowa nn = ", "obr/min", 2100, TxtJn},
        {TxtJn, "Moment bezwładności Jn = ", "kgm<sup>2</sup>", 2400, TxtPfn},
        {TxtPfn, "Moc wzbudzenia Pfn = ", "W", 2700, TxtUfn},
        {TxtUfn, "Napięcie wzbudzenia Ufn = ", "V", 3000, TxtA},
        {TxtA, "A = ", "", 3645, Txtnn0},
        {Txtnn0, "Prędkość obrotowa nn(0) = ", "obr/min", 4260, TxtIan0},
        {TxtIan0, "Prąd twornika Ian(0) = ", "A", 4560, nullptr},
    };
    QList<QWidget *> labels;
    for (const Row &row : rows) {
        const QString name = QLatin1String(row.name);
        // Enter runs down the table's `next` chain and from the last row, Ian(0), to OK.
        addField(page, name, QString::fromUtf8(row.label), QString::fromUtf8(row.unit), 2610, row.y, 1400, 90);
        m_enterMovesTo.insert(name, row.next ? QString::fromLatin1(row.next) : kOk);
        labels.append(page->findChild<QLabel *>(QStringLiteral("Label") + suffixOf(name)));
    }
    // The captions are passed as one group so they are sized together.
    shrinkTogether(labels);
    fittedLabel(page, QStringLiteral("LabelLff"),
                QStringLiteral("Przyjęto indukcyjność obwodu wzbudzenia jako Lff = A * Laa"), 540, 3360,
                kPageWidth - 540 - 90, 255);
    heading(page, QStringLiteral("LabelInitial"), QStringLiteral("Warunki początkowe "), 675, 4020);
}

void FrmDane::buildCircuitPage(QWidget *page)
{
    // Centred on the page: (5175 − 4890) / 2 = 142.5 across and (5160 − 4380) / 2 = 390 down.
    auto *picture = new DrivePicture(DrivePictureKind::Circuit, page);
    picture->setObjectName(QStringLiteral("PicCircuit"));
    place(picture, (kPageWidth - 4890) / 2, (kPageHeight - 4380) / 2, 4890, 4380);
}

void FrmDane::buildSupplyVoltagePage(QWidget *page)
{
    addOption(page, OptSupply1, QStringLiteral("Zasilanie znamionowe"), 360, 480, m_supplyGroup);
    addOption(page, OptSupply2, QStringLiteral("Zasilanie wg zalezności:"), 360, 1080, m_supplyGroup);
    // The last argument is true, so a locked field on the two supply pages takes the button colour
    // instead of the window colour.
    addField(page, TxtU1, QStringLiteral("U1 = "), QStringLiteral("V"), 1635, 1560, 1000, 360, true);
    addField(page, TxtU2, QStringLiteral("U2 = "), QStringLiteral("V"), 1635, 1860, 1000, 360, true);
    addField(page, TxtT, QStringLiteral("T = "), QStringLiteral("s"), 1635, 2160, 1000, 360, true);
    // Enter runs U1 → U2 → T → OK.
    m_enterMovesTo.insert(TxtU1, TxtU2);
    m_enterMovesTo.insert(TxtU2, TxtT);
    m_enterMovesTo.insert(TxtT, kOk);

    // The unit of T stops short of the button beside it.
    if (auto *unit = page->findChild<QLabel *>(QStringLiteral("UnitT")))
        unit->resize(px(3240 - 2710 - 60, unit), unit->height());

    // `autoDefault` is off, so Enter never presses the example button; it only fills U1, U2 and T
    // from Uan.
    m_rampExample = new QPushButton(QStringLiteral("Przykład"), page);
    m_rampExample->setObjectName(QStringLiteral("CommandRamp"));
    m_rampExample->setAutoDefault(false);
    place(m_rampExample, 3240, 2160, 1215, 325);
    fitButton(m_rampExample);
    connect(m_rampExample, &QPushButton::clicked, this, &FrmDane::fillRampExample);

    auto *picture = new DrivePicture(DrivePictureKind::Supply, page);
    picture->setObjectName(QStringLiteral("PicSupply"));
    place(picture, 240, 3000, 4605, 1920);
}

void FrmDane::buildSupplyCurrentPage(QWidget *page)
{
    addOption(page, OptSupply3, QStringLiteral("Prąd obwodu twornika mniejszy, co najwyżej równy"), 360, 480,
              m_supplyGroup);
    addField(page, TxtIaLimit, QStringLiteral("Ia <= "), QStringLiteral("A"), 1635, 1560, 1000, 360, true);
    m_enterMovesTo.insert(TxtIaLimit, kOk);
    // 2710 is where the unit starts (1635 + 1000 + 75). With the preset bar at 3360, the unit is
    // 3360 − 2710 − 60 = 590 twips wide.
    if (auto *unit = page->findChild<QLabel *>(QStringLiteral("UnitIaLimit")))
        unit->resize(px(3360 - 2710 - 60, unit), unit->height());
    // The three buttons call `applyCurrentPreset` with 1, 2 or 3.
    m_currentPresets = addPresetBar(page, QStringLiteral("ToolbarIa"),
                                    {QStringLiteral("Ia = 1,3 * Ian"), QStringLiteral("Ia = 1,6 * Ian"),
                                     QStringLiteral("Ia = 2,0 * Ian")},
                                    3360, 1320, kPageWidth - 3360 - 120,
                                    [this](int button) { applyCurrentPreset(button); });
}

void FrmDane::buildStartingPage(QWidget *page)
{
    heading(page, QStringLiteral("LabelStarting1"), QStringLiteral("Rezystancje rozruchowe i czasy załączeń"), 360,
            300);
    heading(page, QStringLiteral("LabelStarting2"), QStringLiteral("poszczególnych styczników."), 360, 555);
    static const char *const captions[] = {"Rd1", "Rd2", "Rd3", "Rd4 "};
    // Check box i sits at 1005 + 300·(i − 1). Its Rd field starts at 2280 and its td field at
    // 3600. Enter runs Rd1…Rd4, then td1…td4, then OK, so Rd4 leads to td1.
    for (int i = 1; i <= 4; ++i) {
        addCheck(page, indexed(CheckRd, i), QLatin1String(captions[i - 1]), 600, 1005 + 300 * (i - 1), 1500);
        addField(page, indexed(TxtRd, i), QStringLiteral("Rd%1 = ").arg(i), QStringLiteral("Ohm"), 1230,
                 2280 + 300 * (i - 1), 800, 240);
        addField(page, indexed(Txttd, i), QStringLiteral("td%1 = ").arg(i), QStringLiteral("s"), 1230,
                 3600 + 300 * (i - 1), 800, 240);
        m_enterMovesTo.insert(indexed(TxtRd, i), i < 4 ? indexed(TxtRd, i + 1) : indexed(Txttd, 1));
        m_enterMovesTo.insert(indexed(Txttd, i), i < 4 ? indexed(Txttd, i + 1) : kOk);
    }
}

void FrmDane::buildExcitationPage(QWidget *page)
{
    addOption(page, OptExcitation1, QStringLiteral("Stan ustalony - zasilanie znamionowe"), 360, 480,
              m_excitationGroup);
    addOption(page, OptExcitation2, QStringLiteral("Stan nieustalony - załączenie obw. wzbudzenia w chwili t=0"), 360,
              1080, m_excitationGroup);
    addOption(page, OptExcitation3, QStringLiteral("Skokowa zmiana zasilania obw. wzbudzenia (z Ufn na Uf')"), 360,
              1680, m_excitationGroup);
    // The three long captions are sized as one group, with 24 passed as the extra room.
    shrinkTogether({toggle(OptExcitation1), toggle(OptExcitation2), toggle(OptExcitation3)}, 24);
    addField(page, TxtUfStep, QStringLiteral("Uf' = "), QStringLiteral("V"), 975, 2280, 800, 240);
    addField(page, TxtTfStep, QStringLiteral("T= "), QStringLiteral("s"), 975, 2580, 800, 240);
    m_enterMovesTo.insert(TxtUfStep, TxtTfStep);
    m_enterMovesTo.insert(TxtTfStep, kOk);
}

void FrmDane::buildLoadPage(QWidget *page)
{
    addOption(page, OptLoad1, QStringLiteral("Moment obciążenia (Torque load) według zależności:"), 360, 480,
              m_loadGroup);
    auto *law = new DrivePicture(DrivePictureKind::TorqueLaw, page);
    law->setObjectName(QStringLiteral("PicTorque"));
    place(law, 600, 800, kPageWidth - 600 - 120, 435);

    // The check boxes span from x 600 to 120 short of the page's edge: 4455 twips.
    const double checkWidth = kPageWidth - 600 - 120;
    addCheck(page, CheckLoad1, QStringLiteral("1. Moment liniowy (niezależny od prędkości kątowej)."), 600, 1320,
             checkWidth);
    addCheck(page, CheckLoad2, QStringLiteral("2. Paraboliczny, hiperboliczny lub liniowy."), 600, 1560, checkWidth);
    addCheck(page, CheckLoad3, QStringLiteral("3. Moment obciążenia ze składową sinusoidalną"), 600, 1800,
             checkWidth);
    shrinkTogether({toggle(CheckLoad1), toggle(CheckLoad2), toggle(CheckLoad3)}, 24);

    const struct {
        const char *name;
        const char *label;
        double y;
        const char *next;
    } lawFields[] = {
        {TxtLoadA, "A = ", 2160, TxtLoadB}, {TxtLoadB, "B = ", 2460, TxtLoadX}, {TxtLoadX, "X = ", 2760, TxtLoadC},
        {TxtLoadC, "C = ", 3060, TxtLoadF}, {TxtLoadF, "f = ", 3360, nullptr},
    };
    // Enter runs A → B → X → C → f → OK. These fields have no unit label.
    for (const auto &f : lawFields) {
        addField(page, QLatin1String(f.name), QLatin1String(f.label), QString(), 2160, f.y, 1000, 600);
        m_enterMovesTo.insert(QLatin1String(f.name), f.next ? QString::fromLatin1(f.next) : kOk);
    }
    // Both torque bars share these captions. Bar 1 writes the law's A and bar 2 the rectangle's
    // amplitude, through `applyTorquePreset`.
    const QStringList presetCaptions{QStringLiteral("A = Tn"), QStringLiteral("A = 0.5Tn"),
                                     QStringLiteral("A = 0.25Tn")};
    m_torquePresets = addPresetBar(page, QStringLiteral("ToolbarLoad"), presetCaptions, 3480, 2160,
                                   kPageWidth - 3480 - 120, [this](int button) { applyTorquePreset(1, button); });

    // It is in the same group as OptLoad1, so the two load forms exclude each other.
    addOption(page, OptLoad2, QStringLiteral("Prostokątny przebieg momentu obciążenia"), 360, 3780, m_loadGroup);
    addField(page, TxtRectAmplitude, QStringLiteral("Amplituda = "), QString(), 2160, 4155, 1000, 240);
    addField(page, TxtRectFrequency, QStringLiteral("Częstotliwość = "), QString(), 2160, 4455, 1000, 240);
    m_enterMovesTo.insert(TxtRectAmplitude, TxtRectFrequency);
    m_enterMovesTo.insert(TxtRectFrequency, kOk);
    // Placed under the option's caption, which runs past the bar's left edge.
    m_rectPresets = addPresetBar(page, QStringLiteral("ToolbarRect"), presetCaptions, 3480, 4080,
                                 kPageWidth - 3480 - 120, [this](int button) { applyTorquePreset(2, button); });
}

void FrmDane::buildBrakingPage(QWidget *page)
{
    heading(page, QStringLiteral("LabelBraking1"),
            QStringLiteral("Rezystancje hamowania dynamicznego i czasy załączeń"), 360, 300);
    heading(page, QStringLiteral("LabelBraking2"), QStringLiteral("poszczególnych styczników."), 360, 555);
    // Enter runs Rh1 → Rh2 → Rh3 → th → th1 → th2 → th3 → OK. The th field at 3300 sits between
    // the resistances and the individual times.
    for (int j = 1; j <= 3; ++j) {
        addCheck(page, indexed(CheckRh, j), QStringLiteral("Rh%1").arg(j), 600, 1125 + 300 * (j - 1), 1500);
        addField(page, indexed(TxtRh, j), QStringLiteral("Rh%1 = ").arg(j), QStringLiteral("Ohm"), 1230,
                 2160 + 300 * (j - 1), 800, 240);
        addField(page, indexed(Txtth, j), QStringLiteral("th%1 = ").arg(j), QStringLiteral("s"), 1230,
                 3600 + 300 * (j - 1), 800, 240);
        m_enterMovesTo.insert(indexed(TxtRh, j), j < 3 ? indexed(TxtRh, j + 1) : QString::fromLatin1(Txtth));
        m_enterMovesTo.insert(indexed(Txtth, j), j < 3 ? indexed(Txtth, j + 1) : kOk);
    }
    addField(page, Txtth, QStringLiteral("th = "), QStringLiteral("s"), 1230, 3300, 800, 240);
    m_enterMovesTo.insert(Txtth, indexed(Txtth, 1));
}

void FrmDane::buildSimulationPage(QWidget *page)
{
    heading(page, QStringLiteral("LabelSimulation"), QStringLiteral("Paramerty symulacji"), 360, 300);
    addField(page, TxtToff, QStringLiteral("Czas końcowy Toff = "), QStringLiteral("s"), 2640, 720, 1400, 120);
    addField(page, TxtEps, QStringLiteral("Błąd względny Eps = "), QString(), 2640, 1020, 1400, 120);
    m_enterMovesTo.insert(TxtToff, TxtEps);
    m_enterMovesTo.insert(TxtEps, kOk);

    // The results name is built by hand, not with `addField`. It gets no event filter and no Enter
    // target, and its width is not widened for eight decimals.
    auto *name = new QLineEdit(page);
    name->setObjectName(TxtResultsName);
    name->setFont(dialogFont());
    place(name, 960, 1620, 3075, kFieldHeight);
    showsFromStart(name);
    m_fields.insert(TxtResultsName, name);
    m_buttonFaceWhenLocked.insert(TxtResultsName, false);
    auto *nameLabel = fittedLabel(page, QStringLiteral("LabelResultsName"),
                                  QStringLiteral("Nazwa pliku z wynikami    "), 960, 1365, 3075, 255);
    nameLabel->setBuddy(name);

    auto *choose = new QPushButton(QStringLiteral("..."), page);
    choose->setObjectName(QStringLiteral("CommandName"));
    choose->setAutoDefault(false);
    // The "..." button opens the input box for the name; `autoDefault` is off, so Enter does not
    // open it.
    place(choose, 4200, 1620, 450, kFieldHeight);
    connect(choose, &QPushButton::clicked, this, &FrmDane::chooseResultsName);

    auto *group = new QGroupBox(QStringLiteral(" Pliki z wynikami z programu "), page);
    group->setObjectName(QStringLiteral("FrFiles"));
    place(group, 240, 2160, 4695, 2775);
    // It lists the files `refreshFileList` finds in the copy's work folder.
    m_files = new QListWidget(group);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setAccessibleName(group->title().trimmed());
    place(m_files, 120, 300, 4455, 1845);
    // A click, or the keys moving the selection. Keyboard focus entering the
    // list makes its first entry current without selecting it; that chooses
    // no file, as in the results-file chooser.
    connect(m_files, &QListWidget::itemSelectionChanged, this, &FrmDane::fileSelected);
    connect(m_files, &QListWidget::itemClicked, this, &FrmDane::fileSelected);
    m_fileSize = new QLabel(group);
    m_fileSize->setObjectName(QStringLiteral("LabelFileSize"));
    place(m_fileSize, 120, 2250, 3120, 255);
    m_delete = new QPushButton(QStringLiteral("Usuń"), group);
    m_delete->setObjectName(QStringLiteral("CommandUsun"));
    m_delete->setAutoDefault(false);
    // Stays disabled until `fileSelected` finds a selected entry.
    m_delete->setEnabled(false);
    place(m_delete, 3360, 2250, 1215, 375);
    fitButton(m_delete);
    connect(m_delete, &QPushButton::clicked, this, &FrmDane::deleteResultsFile);
}

void FrmDane::buildButtons()
{
    QPushButton *example = commandButton(this, QStringLiteral("CommandExample"), QStringLiteral("Dane przykładowe"),
                                         3120, 5880, 2295, 375);
    QPushButton *cancel = commandButton(this, QStringLiteral("CommandCancel"), QStringLiteral("Anuluj"), 5760, 5880,
                                        1095, 375);
    m_ok = commandButton(this, QStringLiteral("CommandOK"), QStringLiteral("OK"), 6960, 5880, 1095, 375);
    // Neither button becomes the default, so Enter on them is not taken for OK.
    example->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(example, &QPushButton::clicked, this, &FrmDane::fillExampleData);
    connect(cancel, &QPushButton::clicked, this, &FrmDane::cancel);
    // Enter on the focused "OK" presses it, as the last field's Enter leads there.
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FrmDane::runOk);
}

// Every toggle writes into the copy through `choose()`. Options react only when they become
// checked, since unchecking a group partner also emits `toggled`.
void FrmDane::connectBehaviours()
{
    // An option speaks when it is selected, a check box whenever it changes.
    for (const char *name : {OptSupply1, OptSupply2, OptSupply3, OptExcitation1, OptExcitation2, OptExcitation3,
                             OptLoad1, OptLoad2}) {
        const QString option = QLatin1String(name);
        connect(toggle(option), &QAbstractButton::toggled, this, [this, option](bool on) {
            if (on)
                choose(option);
        });
    }
    QStringList boxes;
    for (int i = 1; i <= 4; ++i)
        boxes << indexed(CheckRd, i);
    for (int j = 1; j <= 3; ++j)
        boxes << indexed(CheckRh, j);
    // The check boxes of the load's components come from `loadComponents()` as well as the
    // resistors.
    for (const LoadComponent &component : loadComponents())
        boxes << QLatin1String(component.checkBox);
    for (const QString &box : boxes)
        connect(toggle(box), &QAbstractButton::toggled, this, [this, box] { choose(box); });
}

// ------------------------------------------------------------ showing data

void FrmDane::applyForm(const DriveForm &form)
{
    // Field texts are set without blocking, so `showsFromStart` still scrolls each value to its
    // first digit.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(form.text(it.key()));
    // The states come with the texts that go with them, so the controls'
    // own writes into DriveData stay out of it.
    for (auto it = m_toggles.cbegin(); it != m_toggles.cend(); ++it) {
        // The blocker keeps `choose()` from running for states that come with the form.
        const QSignalBlocker block(it.value());
        const bool on = form.isChecked(it.key());
        // Checking the chosen option unchecks its group partners, so a false option needs no call.
        if (qobject_cast<QRadioButton *>(it.value())) {
            if (on)
                it.value()->setChecked(true);
        } else {
            it.value()->setChecked(on);
        }
    }
}

void FrmDane::applyLocks()
{
    // The locks are derived from the controls as they now read, not from the copy.
    const QHash<QString, bool> locks = fieldLocks(form());
    for (auto it = locks.cbegin(); it != locks.cend(); ++it)
        setLocked(it.key(), it.value());
}

void FrmDane::setLocked(const QString &name, bool locked)
{
    // A name without a field is ignored.
    QLineEdit *box = field(name);
    if (!box)
        return;
    box->setReadOnly(locked);
    // A locked field takes the colour of menus, or of buttons on the two
    // supply pages; an open one the colour of windows.
    QPalette colours = box->palette();
    const QPalette &window = palette();
    // For example, a locked U1 takes the Button colour and a locked Ra the Window colour.
    colours.setColor(QPalette::Base, !locked                               ? window.color(QPalette::Base)
                                     : m_buttonFaceWhenLocked.value(name) ? window.color(QPalette::Button)
                                                                          : window.color(QPalette::Window));
    box->setPalette(colours);
}

void FrmDane::showPage(DrivePage shownPage)
{
    for (QWidget *p : m_pages)
        p->setVisible(false);
    page(shownPage)->setVisible(true);
    // With signals blocked, making the page's row current does not re-enter `clickNode`. The row
    // index is `int(shownPage)`.
    const QSignalBlocker block(m_tree);
    m_tree->setCurrentItem(m_tree->topLevelItem(int(shownPage)));
}

bool FrmDane::pageVisible(DrivePage p) const { return page(p)->isVisible(); }

void FrmDane::focusField(const QString &name)
{
    if (name.isEmpty())
        return;
    // A field also has its text selected, so typing replaces it. Any other child is found by
    // object name and only focused.
    if (QLineEdit *box = field(name)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    } else if (auto *widget = findChild<QWidget *>(name)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void FrmDane::clickNode(DrivePage p)
{
    const QString text = pageText(p);
    // A second call for the page already shown does nothing, which also skips the refresh below.
    if (text == m_shownNode)
        return;
    showPage(p);
    const QLocale &locale = m_session.locale;
    const DriveData &data = m_draft;
    switch (p) {
    case DrivePage::SupplyVoltage: {
        const QString uan = field(TxtUan)->text();
        // The nominal option's caption is rewritten from the Uan text whenever
        // `nominalSupplyCaption` gives one, then refitted.
        if (const auto caption = nominalSupplyCaption(uan, locale)) {
            auto *option = toggle(OptSupply1);
            option->setText(*caption);
            fitCaption(option);
        }
        // A copy holding a ramp (U1 above zero) has its U1, U2 and T rewritten into the fields on
        // each entry to this page.
        if (data.U1 > 0) {
            field(TxtU1)->setText(shown(data.U1, locale));
            field(TxtU2)->setText(shown(data.U2, locale));
            field(TxtT)->setText(shown(data.T, locale));
        }
        // The ramp example needs Uan as a number.
        m_rampExample->setEnabled(common::text::parseDouble(uan, locale).has_value());
        break;
    }
    case DrivePage::SupplyCurrent:
        // The current presets are multiples of Ian, so they are shown only when the Ian text
        // parses.
        m_currentPresets->setVisible(common::text::parseDouble(field(TxtIan)->text(), locale).has_value());
        break;
    case DrivePage::Load: {
        // The torque presets are computed from Pn and nn, so both bars need both texts to parse.
        const bool numbers = common::text::parseDouble(field(TxtPn)->text(), locale).has_value()
                             && common::text::parseDouble(field(Txtnn)->text(), locale).has_value();
        m_torquePresets->setVisible(numbers);
        m_rectPresets->setVisible(numbers);
        break;
    }
    default:
        break;
    }
    // Recorded only after the page's refresh, so the check above compares against the page truly
    // shown.
    m_shownNode = text;
}

// ------------------------------------------------- controls writing at once

void FrmDane::choose(const QString &control)
{
    // `applyChoice` writes the choice into the copy. It returns the boxes to clear, the texts to
    // set and the field to focus on which page.
    const ChoiceEffect effect = applyChoice(control, form(), m_session.locale, m_draft);
    for (const QString &box : effect.cleared) {
        // Blocked, so clearing a box does not run `choose()` again for it.
        const QSignalBlocker block(toggle(box));
        toggle(box)->setChecked(false);
    }
    for (auto it = effect.texts.cbegin(); it != effect.texts.cend(); ++it)
        field(it.key())->setText(it.value());
    applyLocks();
    // The focus moves only if the effect's page is the one on screen.
    if (!effect.focus.isEmpty() && pageVisible(effect.page))
        focusField(effect.focus);
}

void FrmDane::applyTorquePreset(int bar, int button)
{
    // Button 1, 2 or 3 selects the rated, half or quarter torque, matching the captions Tn, 0.5Tn
    // and 0.25Tn.
    static const TorquePreset presets[] = {TorquePreset::Rated, TorquePreset::Half, TorquePreset::Quarter};
    const auto torque =
        presetTorque(field(TxtPn)->text(), field(Txtnn)->text(), presets[button - 1], m_session.locale);
    // Nothing changes when `presetTorque` returns no value.
    if (!torque)
        return;
    const QString text = presetTorqueText(*torque, m_session.locale);
    // The torque goes into both the copy and the field: bar 1 into LoadA, bar 2 into the
    // rectangle's amplitude.
    if (bar == 1) {
        m_draft.LoadA = *torque;
        field(TxtLoadA)->setText(text);
    } else {
        m_draft.RectAmplitude = *torque;
        field(TxtRectAmplitude)->setText(text);
    }
}

void FrmDane::applyCurrentPreset(int button)
{
    // Button 2 asks for 1.6 × Ian, so with an Ian text of 10 the limit is computed from 16.
    static const double multiples[] = {1.3, 1.6, 2.0};
    if (const auto limit = presetCurrentLimit(field(TxtIan)->text(), multiples[button - 1], m_session.locale))
        field(TxtIaLimit)->setText(*limit);
}

void FrmDane::fillRampExample()
{
    // U1, U2 and T change only when `rampExample` gives a ramp for the Uan text.
    if (const auto ramp = rampExample(field(TxtUan)->text(), m_session.locale)) {
        field(TxtU1)->setText(ramp->U1);
        field(TxtU2)->setText(ramp->U2);
        field(TxtT)->setText(ramp->T);
    }
}

// ----------------------------------------------------------------- buttons

DriveForm FrmDane::form() const
{
    // A snapshot of every field's text and every toggle's state, keyed by object name.
    DriveForm form;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        form.setText(it.key(), it.value()->text());
    for (auto it = m_toggles.cbegin(); it != m_toggles.cend(); ++it)
        form.setChecked(it.key(), it.value()->isChecked());
    return form;
}

void FrmDane::runOk()
{
    // The checks commit group by group; into the copy, so that a refused
    // "OK" leaves the program's data as they were.
    const auto fault = acceptDriveData(form(), m_session.locale, m_draft);
    // The fault's message is shown, then its page and its field.
    if (fault) {
        common::ui::showMessage(m_session.prompts, this, *fault);
        showPage(static_cast<DrivePage>(*fault->page));
        focusField(fault->field);
        // Whatever node is clicked next shows its page.
        m_shownNode.clear();
        // For example, a fault on the load page while Rated was last shown: without clearing
        // `m_shownNode`, a click on Rated would be ignored as already shown.
        return;
    }
    // Only now does the copy replace the session's data. `dataAccepted` is emitted after the
    // dialog has closed.
    m_session.data = m_draft;
    accept();
    emit dataAccepted();
}

void FrmDane::cancel() { reject(); }

// The copy is simply dropped. Escape and the Anuluj button both end here.
void FrmDane::reject()
{
    // Nothing of the copy is kept. A program that never accepted data has
    // none after the dialog either.
    if (m_session.data.Pn == 0)
        m_session.data.DataEntered = kNo;
    QDialog::reject();
}

void FrmDane::fillExampleData()
{
    // Starts from what the controls now hold; `applyExampleData` changes this form and the copy
    // together.
    DriveForm example = form();
    applyExampleData(example, m_draft, m_session.locale);
    applyForm(example);
    applyLocks();
}

void FrmDane::chooseResultsName()
{
    // The input box starts from the copy's name, not from the field's text. The field changes only
    // when `filterResultsName` yields a name from the answer.
    const auto answer = m_session.prompts.input(this, QStringLiteral(" Wprowadź nazwę pliku"),
                                                QStringLiteral("Nazwa pliku:"), m_draft.ResultsName,
                                                kResultsNameRule);
    if (const auto name = filterResultsName(answer))
        field(TxtResultsName)->setText(*name);
}

void FrmDane::refreshFileList()
{
    // Cleared first, so a deleted file does not stay listed.
    m_files->clear();
    m_files->addItems(resultsFileNames(m_draft.WorkFolder));
}

const QListWidgetItem *FrmDane::chosenFile() const
{
    // Only a selected entry counts. A row made current when the keyboard focus enters the list,
    // without selecting it, chooses no file.
    const QList<QListWidgetItem *> selected = m_files->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void FrmDane::fileSelected()
{
    const QListWidgetItem *item = chosenFile();
    m_delete->setEnabled(item != nullptr);
    if (!item) {
        m_fileSize->clear();
        return;
    }
    // The entry's name is appended to the work folder as it stands, with no separator added. The
    // size is shown only if the file is there.
    const QFileInfo file(m_draft.WorkFolder + item->text());
    if (file.exists())
        m_fileSize->setText(resultsFileSizeText(file.size()));
}

void FrmDane::deleteResultsFile()
{
    const QListWidgetItem *item = chosenFile();
    if (!item)
        return;
    // Shown and removed under the native form of the path. A file that has gone since the list was
    // filled is passed over without a question.
    const QString path = QDir::toNativeSeparators(m_draft.WorkFolder + item->text());
    if (!common::chrome::fileExists(path))
        return;
    const Answer answer = m_session.prompts.message(
        this, Icon::Question, QStringLiteral(" Pytanie."),
        QStringLiteral(" Czy na pewno chcesz usunąć plik\r ") + path + QStringLiteral(" ?"), Buttons::YesNo);
    // "Nie", or a failed removal, leaves the list as it was.
    if (answer != Answer::Yes || !QFile::remove(path))
        return;
    // Nothing is chosen afterwards, whichever entry the list makes current.
    refreshFileList();
    // `clear()` and `addItems()` may leave a current row, so the selection, size and Usuń button
    // are reset by hand.
    m_files->clearSelection();
    m_fileSize->clear();
    m_delete->setEnabled(false);
}

bool FrmDane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return or keypad Enter with no modifier other than the keypad's own. Shift+Enter and the
        // like pass through.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const QString next = m_enterMovesTo.value(watched->objectName());
        // A field with a target moves there and consumes the key, so neither the line edit nor the
        // dialog's default button sees it.
        if (enter && !next.isEmpty()) {
            if (next == kOk)
                m_ok->setFocus(Qt::OtherFocusReason);
            else
                focusField(next);
            return true;
        }
    }
    // Keys in fields without a target, and other events, go on to `QDialog`.
    return QDialog::eventFilter(watched, event);
}

} // namespace dravik
