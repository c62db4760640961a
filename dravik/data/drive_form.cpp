#include "dravik/data/drive_form.h"

#include "common/text/patterns.h"

namespace dravik {

using common::text::Pattern;

QString names::indexed(const char *stem, int index)
{
    return QLatin1String(stem) + QString::number(index);
}

QChar pageKey(DrivePage page)
{
    switch (page) {
    case DrivePage::Rated: return u'r';
    case DrivePage::Circuit: return u'z';
    case DrivePage::SupplyVoltage: return u'p';
    case DrivePage::SupplyCurrent: return u'k';
    case DrivePage::StartingResistors: return u's';
    case DrivePage::Excitation: return u't';
    case DrivePage::Load: return u'w';
    case DrivePage::Braking: return u'u';
    case DrivePage::Simulation: return u'x';
    }
    return u'r';
}

QString pageText(DrivePage page)
{
    switch (page) {
    case DrivePage::Rated: return QStringLiteral("Dane znamionowe");
    case DrivePage::Circuit: return QStringLiteral("Schemat ideowy układu");
    case DrivePage::SupplyVoltage: return QStringLiteral("Napięcie zasilania");
    case DrivePage::SupplyCurrent: return QStringLiteral("Prąd zasilania");
    case DrivePage::StartingResistors: return QStringLiteral("Rezystancje rozruchowe");
    case DrivePage::Excitation: return QStringLiteral("Obwód wzbudzenia");
    case DrivePage::Load: return QStringLiteral("Obciążenie mechaniczne");
    case DrivePage::Braking: return QStringLiteral("Hamowanie dynamiczne");
    case DrivePage::Simulation: return QStringLiteral("Parametry symulacji");
    }
    return {};
}

void DriveForm::selectSupply(qint16 mode)
{
    setChecked(names::OptSupply1, mode == SupplyModes::Nominal);
    setChecked(names::OptSupply2, mode == SupplyModes::VoltageRamp);
    setChecked(names::OptSupply3, mode == SupplyModes::CurrentLimit);
}

void DriveForm::selectExcitation(qint16 mode)
{
    setChecked(names::OptExcitation1, mode == ExcitationModes::SteadyNominal);
    setChecked(names::OptExcitation2, mode == ExcitationModes::SwitchOn);
    setChecked(names::OptExcitation3, mode == ExcitationModes::StepChange);
}

void DriveForm::selectLoad(qint16 mode)
{
    setChecked(names::OptLoad1, mode == LoadModes::TorqueLaw);
    setChecked(names::OptLoad2, mode == LoadModes::Rectangular);
}

DriveForm driveFormFromData(const DriveData &data, const QLocale &locale)
{
    using namespace names;
    DriveForm form;
    const auto show = [&](const QString &name, float value) { form.setText(name, common::text::general(value, locale)); };
    const auto showPositive = [&](const QString &name, float value) {
        if (value > 0)
            show(name, value);
    };

    if (data.DataEntered != kNo) {
        form.setText(TxtPn, common::text::format(data.Pn / 1000.0f, Pattern::Grouped, locale));
        form.setText(TxtIan, common::text::format(data.Ian, Pattern::Grouped, locale));
        form.setText(TxtLaa, common::text::format(data.Laa * 1000.0f, Pattern::Grouped, locale));
        show(TxtUan, data.Uan);
        show(TxtPfn, data.Pfn);
        show(TxtUfn, data.Ufn);
        show(TxtRa, data.Ra);
        show(Txtnn, data.nn);
        show(TxtJn, data.Jn);
        show(TxtA, data.A);
        show(Txtnn0, data.nn0);
        show(TxtIan0, data.Ian0);
    }

    if (data.U1 > 0) {
        show(TxtU1, data.U1);
        show(TxtU2, data.U2);
        show(TxtT, data.T);
    }
    showPositive(TxtIaLimit, data.IaLimit);

    // The load option fills the rectangular fields it unlocks; each checked
    // component box fills its own fields. Boxes follow their flags even under
    // the rectangular law, as the dialog sets them after the option.
    form.selectLoad(data.LoadMode);
    if (data.LoadMode == LoadModes::Rectangular) {
        show(TxtRectAmplitude, data.RectAmplitude);
        show(TxtRectFrequency, data.RectFrequency);
    }
    form.setChecked(CheckLoad1, data.LoadConstOn != kNo);
    form.setChecked(CheckLoad2, data.LoadPowerOn != kNo);
    form.setChecked(CheckLoad3, data.LoadSineOn != kNo);
    if (data.LoadConstOn != kNo)
        show(TxtLoadA, data.LoadA);
    if (data.LoadPowerOn != kNo) {
        show(TxtLoadX, data.LoadX);
        show(TxtLoadB, data.LoadB);
    }
    if (data.LoadSineOn != kNo) {
        show(TxtLoadF, data.LoadF);
        show(TxtLoadC, data.LoadC);
    }
    form.selectExcitation(data.ExcitationMode);

    for (int j = 1; j <= 3; ++j) {
        showPositive(indexed(TxtRh, j), data.Rh(j));
        showPositive(indexed(Txtth, j), data.thStep(j));
        form.setChecked(indexed(CheckRh, j), data.RhOn(j) != kNo);
    }
    showPositive(Txtth, data.th);
    for (int i = 1; i <= 4; ++i) {
        showPositive(indexed(TxtRd, i), data.Rd(i));
        showPositive(indexed(Txttd, i), data.td(i));
        form.setChecked(indexed(CheckRd, i), data.RdOn(i) != kNo);
    }

    form.setText(TxtToff, common::text::general(data.Toff, locale));
    form.setText(TxtEps, common::text::general(data.Eps, locale));
    if (data.UfStep > 0) {
        show(TxtUfStep, data.UfStep);
        show(TxtTfStep, data.TfStep);
    }
    form.selectSupply(data.SupplyMode);
    form.setText(TxtResultsName, data.ResultsName.isEmpty() ? QStringLiteral("Symulacja") : data.ResultsName);
    return form;
}

} // namespace dravik
