// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The motor data dialog: ten motor fields and notes, the scenario choice,
// the range of each scenario, example data, the .ch1 file menu, and "OK",
// which checks everything, writes the model and says the data were accepted.
// Until then the dialog works on its own copy of the model: "Anuluj", Escape,
// the close box and a refused "OK" leave the model as it was.
#include "velmora/app/FrmSzacowanie.h"
#include "velmora/dataentry/accept_data.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QFrame;

namespace velmora {

struct Session;

class FrmDane : public QDialog {
    Q_OBJECT
public:
    FrmDane(Session &session, QWidget *parent = nullptr);

    // Shows a new data dialog modally; it is destroyed when closed.
    static FrmDane *open(Session &session, QWidget *parent);

    // The key of the tab shown last: "D", "P", "1".."4".
    const QString &lastTabKey() const { return m_lastTabKey; }
    // Shows tab 1..6 as a click on it would.
    void selectTab(int tab);
    // Whether range tab 3..6 carries the mark of the chosen scenario.
    bool isTabMarked(int tab) const;

    // The behaviours of the buttons and menu items.
    void runOk();
    void fillExampleMotor();
    void fillExampleRange(int16_t kind);
    void clearFields();
    // Brings back what "Wyczyść pola" emptied or an estimate filled in, as
    // long as no field has changed since; Ctrl+Z does it. False when there
    // is nothing to bring back.
    bool undoClearing();
    // "Z pomiarów..." and "Z katalogu...": the estimate dialog, whose "OK"
    // fills the motor fields and appends its origin to the notes.
    FrmSzacowanie *openEstimate(FrmSzacowanie::Source source);
    void fillFromEstimate(const estimate::Estimate &estimate);
    void openFile();
    void saveFile();
    void chooseScenario(int16_t kind);

    DataFieldTexts fieldTexts() const;

signals:
    // "OK" committed the data and the family; the dialog has closed.
    void dataAccepted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu();
    void buildMotorFrame(QFrame *frame);
    void buildScenarioFrame(QFrame *frame);
    void buildRangeFrame(QFrame *frame, int16_t kind, const QStringList &labels, const char *exampleButton);
    void addExplanation(QFrame *frame, int16_t kind);
    void fillMotorFields(const MotorFieldTexts &texts);
    // Every motor field and the notes at once, remembering them for Ctrl+Z.
    void replaceMotorFields(const MotorFieldTexts &texts);
    void fillRangeFields(int16_t kind, const RangeFieldTexts &texts);
    void showMessage(const common::messages::Message &message);
    void focusField(const QString &name);
    bool enterPressed(QWidget *field);
    QLineEdit *field(const QString &name) const;

    Session &m_session;
    // What the dialog edits: a copy of the model, handed to it on an
    // accepted "OK" only.
    VelmoraModel m_draft;
    QMenuBar *m_menu;
    int m_top = 0;  // height of the menu bar above the form's controls
    QTabBar *m_tabs;
    std::array<QFrame *, 6> m_frames{};
    QHash<QString, QLineEdit *> m_fields;
    QPlainTextEdit *m_notes = nullptr;
    std::array<QRadioButton *, 5> m_options{};  // by ScenarioKind 1..4
    QPushButton *m_ok = nullptr;
    QList<QLabel *> m_scenarioHints;  // one per range tab, until a scenario is chosen
    QString m_lastTabKey = QStringLiteral("D");
    bool m_shown = false;
    // The motor fields and notes (and the rated speed) as "Wyczyść pola" or
    // an estimate found them, until a field changes again.
    struct Replaced {
        MotorFieldTexts fields;
        std::optional<double> ratedSpeed;
    };
    std::optional<Replaced> m_beforeClearing;
    // The rated speed of the motor in the fields when a catalogue gave it;
    // the session takes it on an accepted "OK".
    std::optional<double> m_ratedSpeed;
    bool m_clearing = false;
};

} // namespace velmora
