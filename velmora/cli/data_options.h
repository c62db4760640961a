// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data options shared by every velmora-cli command:
//
//   --example | --motor FILE.ch1     the example motor, or a motor data file
//   --scenario U|Uf|f|R2             UVaried, UfVaried, FVaried, R2Varied
//   --from A --to B --step S         the range of the varied quantity
//   --ratio R                        U/f in V/Hz (scenario Uf only)
//   --set NAME=VALUE                 one motor field (U f p R1 L1 R2 L2 Rfe Lmi
//                                    dPmo, as typed in the dialog), repeatable
//   --locale NAME                    how the numbers above are read (default: system)
//
// The data go through exactly the checks of the data dialog's "OK" (Rfe above
// 0) and the family is then computed. The commands' own options have
// the form "--name value" too ("--help" alone takes no value); an option no
// command reads is refused by name.
#include "velmora/model/velmora_model.h"

#include "common/cli/options.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::cli {

// "--name value" pairs and the valueless flags (--example, --help).
using CliOptions = common::cli::Options;

CliOptions parseCliOptions(const QStringList &args);

// The option names loadComputedModel reads, for commands that check for
// unknown options.
QStringList dataOptionNames();

// nullopt when every option is a data option or one of `commandOptions`;
// otherwise a Polish message naming the first unknown option.
std::optional<QString> findUnknownOption(const CliOptions &options, const QStringList &commandOptions);

// Reads the data options of `args` (other options are ignored), checks them as
// "OK" does and computes the family. On success returns the model and sets
// *locale to the locale the numbers were read in (the one every text of the
// command should use). On failure prints the Polish message on stderr, sets
// *exitStatus (2 for refused data or a bad motor file, 1 for a usage error)
// and returns nullopt. Messages for information only (a frequency above
// 1.2 f) are printed on stderr and do not stop the command.
std::optional<VelmoraModel> loadComputedModel(const QStringList &args, QLocale *locale, int *exitStatus);

// A Polish refusal when `outputPath` is the same file as the --motor file of
// `args` (whatever the texts of the two paths), nullopt otherwise.
std::optional<QString> outputOverwritesInput(const QStringList &args, const QString &outputPath);

// The --help text of the data options, for the commands' own help.
QString dataOptionsHelp();

} // namespace velmora::cli
