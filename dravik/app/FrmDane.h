// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drive data dialog: a tree of nine topics beside one page of fields per
// topic, the results-file name and the list of results files, example data,
// and "OK", which checks and commits the fields and says the data were accepted.
// The dialog works on a copy of DriveData: the options, check boxes, presets
// and example data write into the copy as they are used, and only an "OK"
// that passes every check commits it. "Anuluj", Escape, the close box and a
// refused "OK" leave the program's DriveData as it was.
#include "dravik/data/drive_form.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace dravik {

struct Session;

class FrmDane : public QDialog {
    Q_OBJECT
public:
    FrmDane(Session &session, QWidget *parent = nullptr);

    // Shows a new data dialog modally; it is destroyed when closed.
    static FrmDane *open(Session &session, QWidget *parent);

    // The text of the tree node whose page was shown last; empty at opening
    // and after an "OK" that failed.
    const QString &shownNode() const { return m_shownNode; }
    // What a click on the page's tree node does.
    void clickNode(DrivePage page);
    QWidget *page(DrivePage page) const { return m_pages[size_t(page)]; }

    // The buttons' behaviours.
    void runOk();
    void cancel();
    // "Anuluj" and Escape: nothing is committed.
    void reject() override;
    void fillExampleData();
    void chooseResultsName();
    void deleteResultsFile();
    void refreshFileList();

    // The fields, options and check boxes as the checks read them.
    DriveForm form() const;

signals:
    // "OK" checked and committed the data; the dialog has closed.
    void dataAccepted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Building the window.
    void buildTree();
    void buildRatedPage(QWidget *page);
    void buildCircuitPage(QWidget *page);
    void buildSupplyVoltagePage(QWidget *page);
    void buildSupplyCurrentPage(QWidget *page);
    void buildStartingPage(QWidget *page);
    void buildExcitationPage(QWidget *page);
    void buildLoadPage(QWidget *page);
    void buildBrakingPage(QWidget *page);
    void buildSimulationPage(QWidget *page);
    void buildButtons();
    QLineEdit *addField(QWidget *page, const QString &name, const QString &label, const QString &unit, double x,
                        double y, double width, double labelLeft, bool buttonFaceWhenLocked = false);
    QRadioButton *addOption(QWidget *page, const QString &name, const QString &caption, double x, double y,
                            QButtonGroup *group);
    QCheckBox *addCheck(QWidget *page, const QString &name, const QString &caption, double x, double y,
                        double width);
    QToolBar *addPresetBar(QWidget *page, const QString &name, const QStringList &captions, double x, double y,
                           double width, const std::function<void(int)> &onButton);
    void connectBehaviours();

    // Showing DriveData and the states of the controls.
    void applyForm(const DriveForm &form);
    // Locks the text boxes the options and check boxes leave unused.
    void applyLocks();
    void setLocked(const QString &field, bool locked);
    void showPage(DrivePage page);
    void focusField(const QString &name);
    bool pageVisible(DrivePage page) const;

    // An option or check box used: DriveData, the fields, the locks and the
    // focus as the rules of the choice say.
    void choose(const QString &control);
    // The preset buttons, the ramp example and the results list.
    void applyTorquePreset(int bar, int button);
    void applyCurrentPreset(int button);
    void fillRampExample();
    void fileSelected();
    // The entry of the results list the user chose (selected, not merely current).
    const QListWidgetItem *chosenFile() const;

    QLineEdit *field(const QString &name) const { return m_fields.value(name); }
    QAbstractButton *toggle(const QString &name) const { return m_toggles.value(name); }

    Session &m_session;
    DriveData m_draft;
    QTreeWidget *m_tree = nullptr;
    std::array<QWidget *, 9> m_pages{};
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, bool> m_buttonFaceWhenLocked;
    QHash<QString, QAbstractButton *> m_toggles; // options and check boxes by objectName
    QHash<QString, QString> m_enterMovesTo;     // field -> next field, or "OK"
    QButtonGroup *m_supplyGroup = nullptr;
    QButtonGroup *m_excitationGroup = nullptr;
    QButtonGroup *m_loadGroup = nullptr;
    QToolBar *m_currentPresets = nullptr;
    QToolBar *m_torquePresets = nullptr;
    QToolBar *m_rectPresets = nullptr;
    QPushButton *m_rampExample = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_fileSize = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_shownNode;
    bool m_shown = false;
};

} // namespace dravik
