// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measured points laid over a computed chart, read from a CSV file as
// spreadsheets and oscilloscopes write it: a header line naming the columns,
// then lines of numbers. The separator (semicolon, comma or tab) is the one
// the header uses; the decimal mark is the one the numbers use (a comma
// separator leaves only the point). Blank lines and lines starting with '#'
// are skipped; blanks between digits group thousands; cells past the
// header's last column are ignored. Columns are found by name, ignoring case
// and a unit after the name ("ia [A]", "t (s)").
//
// Only the columns a chart asks for are kept, as single-precision numbers: a
// file of a million points costs a few megabytes. An empty cell of a value
// column is a missing measurement (NaN) of that quantity on that line.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace common::records {

// The columns a chart can use: every one of `all`, and at least one of
// `any` (none asked for when `any` is empty).
struct MeasuredNeed {
    QStringList all;
    QStringList any;
};

struct MeasuredPoints {
    QString fileName;   // without the folder, for legends and messages
    QStringList names;  // the needed columns the file has, in the need's order
    std::vector<std::vector<float>> columns;  // one per name, all of one length

    size_t size() const { return columns.empty() ? 0 : columns.front().size(); }
    // The column of that name (as the need spelled it); null when absent.
    const std::vector<float> *column(const QString &name) const;
};

struct MeasuredRead {
    std::optional<MeasuredPoints> points;
    QString problem;  // Polish, when there are no points
};

// Reads the file at `path` for a chart needing `need`.
MeasuredRead readMeasuredPoints(const QString &path, const MeasuredNeed &need);

// Reads from an open device; `fileName` names it in messages.
MeasuredRead readMeasuredPoints(QIODevice &device, const QString &fileName, const MeasuredNeed &need);

} // namespace common::records
