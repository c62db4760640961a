// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/estimate/estimate.h"

namespace velmora::estimate {

// For example, class B with X1 + X2 = 10 Ω gives X1 = 4 Ω and X2 = 6 Ω.
LeakageSplit leakageSplit(DesignClass designClass)
{
    switch (designClass) {
    case DesignClass::B: return {0.4, 0.6};
    case DesignClass::C: return {0.3, 0.7};
    case DesignClass::A:
    case DesignClass::D:
    case DesignClass::Wound: break;
    }
    // Classes A and D, the wound rotor, and any value not named above split the leakage evenly.
    return {0.5, 0.5};
}

// The interface is in place; the readers and the estimation follow.
std::variant<LabTests, InputError> parseTests(const QByteArray &)
{
    return InputError{0, QStringLiteral("Odczyt pomiarów nie jest jeszcze gotowy")};
}

std::variant<Catalogue, InputError> parseCatalogue(const QByteArray &)
{
    return InputError{0, QStringLiteral("Odczyt katalogu nie jest jeszcze gotowy")};
}

std::variant<Estimate, QString> estimateFromTests(const LabTests &)
{
    return QStringLiteral("Wyznaczanie obwodu nie jest jeszcze gotowe");
}

std::variant<Estimate, QString> estimateFromCatalogue(const Catalogue &)
{
    return QStringLiteral("Wyznaczanie obwodu nie jest jeszcze gotowe");
}

} // namespace velmora::estimate
