// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_choices.h"

namespace dravik {

using namespace names;

// The value true means read-only; lockUnless stores the inverse of whether the field is open.
QHash<QString, bool> fieldLocks(const DriveForm &form)
{
    QHash<QString, bool> locks;
    const auto lockUnless = [&](const QString &field, bool open) { locks.insert(field, !open); };
    const bool ramp = form.isChecked(OptSupply2);
    for (const char *field : {TxtU1, TxtU2, TxtT})
        lockUnless(field, ramp);
    lockUnless(TxtIaLimit, form.isChecked(OptSupply3));
    for (int i = 1; i <= 4; ++i) {
        const bool step = form.isChecked(indexed(CheckRd, i));
        lockUnless(indexed(TxtRd, i), step);
        lockUnless(indexed(Txttd, i), step);
    }
    // The total braking time opens when any step is checked, the same rule validateDriveData uses
    // to require it.
    bool braking = false;
    for (int j = 1; j <= 3; ++j) {
        const bool step = form.isChecked(indexed(CheckRh, j));
        braking = braking || step;
        lockUnless(indexed(TxtRh, j), step);
        lockUnless(indexed(Txtth, j), step);
    }
    lockUnless(Txtth, braking);
    // A component's fields follow its own check box only, not OptLoad1.
    for (const LoadComponent &component : loadComponents()) {
        for (const char *field : component.fields)
            lockUnless(field, form.isChecked(component.checkBox));
    }
    const bool rectangular = form.isChecked(OptLoad2);
    lockUnless(TxtRectAmplitude, rectangular);
    lockUnless(TxtRectFrequency, rectangular);
    const bool excitationStep = form.isChecked(OptExcitation3);
    lockUnless(TxtUfStep, excitationStep);
    lockUnless(TxtTfStep, excitationStep);
    // The results name is locked in every state.
    lockUnless(TxtResultsName, false);
    return locks;
}

namespace {

// Each field must have a BoundField entry, because the lookup result is dereferenced without a
// check.
void showFields(ChoiceEffect &effect, std::span<const char *const> fields, const DriveData &data,
                const QLocale &locale)
{
    for (const char *field : fields)
        effect.texts.insert(field, boundText(*boundField(field), data, locale));
}

// A component cleared: what was typed for it is kept for the next time.
void clearComponent(const LoadComponent &component, const DriveForm &form, const QLocale &locale, DriveData &data)
{
    for (const char *field : component.fields)
        storeBoundText(*boundField(field), form.text(field), locale, data);
    data.*component.flag = kNo;
}

qint16 flag(bool on) { return on ? kYes : kNo; }

} // namespace

// Options are matched first, then load components, then starting and braking steps. A control that
// matches none returns an empty effect with no focus and page Rated.
ChoiceEffect applyChoice(const QString &control, const DriveForm &form, const QLocale &locale, DriveData &data)
{
    ChoiceEffect effect;
    const auto opens = [&](const QString &field, DrivePage page) {
        effect.focus = field;
        effect.page = page;
    };
    const bool on = form.isChecked(control);

    static const struct {
        const char *option;
        qint16 DriveData::*mode;
        qint16 value;
    } modes[] = {
        {OptSupply1, &DriveData::SupplyMode, SupplyModes::Nominal},
        {OptSupply2, &DriveData::SupplyMode, SupplyModes::VoltageRamp},
        {OptSupply3, &DriveData::SupplyMode, SupplyModes::CurrentLimit},
        {OptExcitation1, &DriveData::ExcitationMode, ExcitationModes::SteadyNominal},
        {OptExcitation2, &DriveData::ExcitationMode, ExcitationModes::SwitchOn},
        {OptExcitation3, &DriveData::ExcitationMode, ExcitationModes::StepChange},
        {OptLoad1, &DriveData::LoadMode, LoadModes::TorqueLaw},
        {OptLoad2, &DriveData::LoadMode, LoadModes::Rectangular},
    };
    for (const auto &m : modes) {
        // A matched option writes its mode code. OptSupply1, OptExcitation1, OptExcitation2 and
        // OptLoad1 write only that code, with no focus.
        if (control != QLatin1String(m.option))
            continue;
        if (control == QLatin1String(OptSupply2))
            opens(TxtU1, DrivePage::SupplyVoltage);
        else if (control == QLatin1String(OptSupply3))
            opens(TxtIaLimit, DrivePage::SupplyCurrent);
        else if (control == QLatin1String(OptExcitation3))
            opens(TxtUfStep, DrivePage::Excitation);
        else if (control == QLatin1String(OptLoad2)) {
            // The rectangular law uses none of the components.
            for (const LoadComponent &component : loadComponents()) {
                // Choosing the rectangular law stores and turns off every checked component,
                // listing each one in cleared so the dialog unticks it.
                if (form.isChecked(component.checkBox)) {
                    clearComponent(component, form, locale, data);
                    effect.cleared << QLatin1String(component.checkBox);
                }
            }
            static const char *const rectangularFields[] = {TxtRectAmplitude, TxtRectFrequency};
            showFields(effect, rectangularFields, data, locale);
            opens(TxtRectAmplitude, DrivePage::Load);
        }
        // The mode is written after the special handling, whichever branch ran.
        data.*m.mode = m.value;
        return effect;
    }

    for (const LoadComponent &component : loadComponents()) {
        if (control != QLatin1String(component.checkBox))
            continue;
        if (!on) {
            // Clearing a component keeps its typed numbers in data for the next time it is
            // checked.
            clearComponent(component, form, locale, data);
            return effect;
        }
        // Turning a component on shows its stored numbers again and focuses its first field.
        showFields(effect, component.fields, data, locale);
        opens(component.fields.front(), DrivePage::Load);
        data.*component.flag = kYes;
        return effect;
    }

    for (int i = 1; i <= 4; ++i) {
        if (control == indexed(CheckRd, i)) {
            if (on)
                opens(indexed(TxtRd, i), DrivePage::StartingResistors);
            // Only the step flag changes; the Rd and td values are left as they were.
            data.RdOn(i) = flag(on);
            return effect;
        }
    }
    for (int j = 1; j <= 3; ++j) {
        if (control == indexed(CheckRh, j)) {
            if (on)
                opens(indexed(TxtRh, j), DrivePage::Braking);
            data.RhOn(j) = flag(on);
            return effect;
        }
    }
    return effect;
}

} // namespace dravik
