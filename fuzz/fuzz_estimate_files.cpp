// SPDX-License-Identifier: GPL-3.0-or-later
// The tests and catalogue files of the circuit estimate: reading any text, and
// estimating from whatever the reader accepts.
#include "fuzz/fuzz_support.h"
#include "velmora/estimate/estimate.h"

#include <cmath>

using namespace velmora::estimate;
using vdfuzz::require;

namespace {

// A refusal always needs a message; with a line above zero the message must begin "wiersz N: ",
// otherwise it must not begin with "wiersz" at all.
void checkRefusal(const InputError &error)
{
    require(!error.message.isEmpty(), "a refused file without a message");
    if (error.line > 0)
        require(error.message.startsWith(QStringLiteral("wiersz %1: ").arg(error.line)),
                "a refusal at a line does not begin with that line");
    else
        require(!error.message.startsWith(QStringLiteral("wiersz")), "a missing value is given a line");
}

// The QString alternative is a refusal and only needs text; an accepted estimate must give finite
// non-negative values for all seven circuit values, plus a non-empty table and origin.
void checkEstimate(const std::variant<Estimate, QString> &result)
{
    if (const auto *refusal = std::get_if<QString>(&result)) {
        require(!refusal->isEmpty(), "an estimate refused without a message");
        return;
    }
    const Estimate &e = std::get<Estimate>(result);
    const velmora::MotorData &m = e.motor;
    for (float value : {m.R1, m.L1, m.R2, m.L2, m.Rfe, m.Lmi, m.dPmo})
        require(std::isfinite(value) && value >= 0, "an estimated circuit value is not a finite non-negative number");
    require(!e.figures.empty(), "an estimate without its table");
    require(!e.origin.isEmpty(), "an estimate without its origin");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = vdfuzz::bytesOf(data, size, 4096);
    // The same bytes are read both as a tests file and as a catalogue file, so a refusal by one
    // reader never skips the other.
    const auto tests = parseTests(bytes);
    if (const auto *error = std::get_if<InputError>(&tests))
        checkRefusal(*error);
    else
        checkEstimate(estimateFromTests(std::get<LabTests>(tests)));
    const auto catalogue = parseCatalogue(bytes);
    if (const auto *error = std::get_if<InputError>(&catalogue))
        checkRefusal(*error);
    else
        checkEstimate(estimateFromCatalogue(std::get<Catalogue>(catalogue)));
    return 0;
}
