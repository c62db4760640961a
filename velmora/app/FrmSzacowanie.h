// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The estimate dialogs of the data dialog: "Z pomiarów..." (laboratory
// tests) and "Z katalogu..." (catalogue figures). The student types every
// value of the input file (or loads such a file with "Wczytaj..."), presses
// "Oblicz" and sees each figure as given and as the estimated circuit gives
// it. "OK" hands the estimate to the data dialog, which fills its motor
// fields; nothing reaches the model before the data dialog's own "OK".
#include "velmora/estimate/estimate.h"

#include <QDialog>
#include <QHash>
#include <optional>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct Session;

class FrmSzacowanie : public QDialog {
    Q_OBJECT
public:
    enum class Source { Tests, Catalogue };

    FrmSzacowanie(Session &session, Source source, QWidget *parent = nullptr);

    // Shows a new dialog modally (without blocking); destroyed when closed.
    static FrmSzacowanie *open(Session &session, Source source, QWidget *parent);

    // The behaviours of "Wczytaj...", "Oblicz" and "OK".
    void loadFile();
    bool compute();
    void confirm();

    // The input as the file's text, one "name = value" per line.
    QByteArray inputText() const;
    const std::optional<estimate::Estimate> &result() const { return m_estimate; }
    QTableWidget *figuresTable() const { return m_figures; }

signals:
    // "OK" after a successful "Oblicz"; the dialog has closed.
    void estimateAccepted(const velmora::estimate::Estimate &estimate);

private:
    struct Line {
        QString name;
        QWidget *widget;
    };
    QLineEdit *addField(const QString &name, const QString &label, const QString &unit, bool optional);
    QComboBox *addChoice(const QString &name, const QString &label, const QStringList &letters);
    // A row's caption, "label   name =", naming `field` for its shortcut.
    QLabel *caption(const QString &name, const QString &label, QWidget *field);
    void fillFrom(const estimate::LabTests &tests);
    void fillFrom(const estimate::Catalogue &catalogue);
    QString typed(double value) const;
    void setNumber(const QString &name, std::optional<double> value);
    void setChoice(const QString &name, const QString &letter);
    std::vector<Line> inputLines() const;
    void refuse(const QString &text, QWidget *focus);
    void showEstimate();
    void forgetEstimate();

    Session &m_session;
    Source m_source;
    QFormLayout *m_form = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QComboBox *> m_choices;
    QStringList m_order;  // the names in the order of the file
    QTableWidget *m_noLoad = nullptr;  // tests: the U0, I0, P0 series
    QTableWidget *m_figures = nullptr;
    QLabel *m_remarks = nullptr;
    QPushButton *m_ok = nullptr;
    std::optional<estimate::Estimate> m_estimate;
};

} // namespace velmora
