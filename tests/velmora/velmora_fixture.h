// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the tests of Velmora's engine and CLI: locales, the example motor and a
// model accepted through the same step as the data dialog's "OK".
#include "velmora/dataentry/accept_data.h"
#include "velmora/model/family_computation.h"
#include "velmora/model/model_startup.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

namespace velmora::coretest {

inline QLocale polish() { return QLocale(QLocale::Polish, QLocale::Poland); }
inline QLocale cLocale() { return QLocale::c(); }

// The Polish digit-group separator, a no-break space.
inline const QString kNbsp = QString(QChar(0x00A0));

// The example motor and the given range in scenario `kind`, accepted.
inline VelmoraModel acceptedModel(int16_t kind, const RangeFieldTexts &range, const QLocale &locale,
                                  MotorFieldTexts motor = {})
{
    VelmoraModel model = startupModel(QStringLiteral("/work"));
    model.Scenario = kind;
    DataFieldTexts texts;
    texts.motor = motor.U.isEmpty() ? exampleMotorFields(locale) : motor;
    texts.ranges.of(kind) = range;
    const AcceptResult result = acceptData(model, texts, locale);
    EXPECT_TRUE(result.accepted) << (result.fault ? result.fault->text.toStdString() : std::string());
    return model;
}

// The same, with the whole family computed.
inline VelmoraModel computedModel(int16_t kind, const RangeFieldTexts &range, const QLocale &locale,
                                  MotorFieldTexts motor = {})
{
    VelmoraModel model = acceptedModel(kind, range, locale, std::move(motor));
    FamilyComputation(model, locale).runToEnd();
    return model;
}

} // namespace velmora::coretest
