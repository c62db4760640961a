// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"
#include "velmora/model/characteristic_points.h"

#include "common/cli/output.h"
#include "common/text/numbers.h"

namespace velmora::cli {

common::cli::Result runSummary(const QStringList &args)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        common::cli::printLine(stderr, options.error);
        return common::cli::Result::kFailed;
    }
    const QString nn = QStringLiteral("--nn");
    // Only --nn is allowed besides the shared data options; findUnknownOption accepts those
    // itself.
    if (const auto unknown = findUnknownOption(options, {nn})) {
        common::cli::printLine(stderr, *unknown);
        return common::cli::Result::kFailed;
    }

    // The locale is set by loadComputedModel on success, and the status on failure. kFailed is
    // returned only if a failure leaves the status untouched.
    QLocale locale;
    int status = common::cli::Result::kFailed;
    const std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;

    std::optional<double> rated;
    if (options.values.contains(nn)) {
        // --nn is read in the same locale as the data, so "1450,5" is accepted under a Polish
        // --locale.
        rated = common::text::parseDouble(options.values.value(nn), locale);
        // The negated comparison also refuses NaN, because NaN fails every comparison.
        if (!rated || !(*rated > 0)) {
            common::cli::printLine(stderr, QStringLiteral("Prędkość znamionowa --nn musi być liczbą większą od zera."));
            return common::cli::Result::kRefused;
        }
    }
    // With a rated speed, each curve also gets its point at that speed, and the table adds the
    // columns for it.
    const std::vector<CurvePoints> points = characteristicPoints(*model, model->motor, model->ranges.ratio, rated);
    common::cli::print(stdout, tabSeparated(characteristicPointsTable(points, rated.has_value(), locale)));
    return common::cli::Result::kDone;
}

} // namespace velmora::cli
