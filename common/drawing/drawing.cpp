// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/drawing.h"

#include <QStringList>

#include <algorithm>

namespace common::drawing {

// Linear search by id; the first match wins, so ids stay unique while labels are added only here.
// A new label gets the defaults (hidden, empty). push_back may reallocate the vector, so a
// reference returned earlier must not be kept across a later call that creates a label.
Label &Drawing::label(const QString &id)
{
    for (Label &l : labels) {
        if (l.id == id)
            return l;
    }
    Label fresh;
    fresh.id = id;
    labels.push_back(fresh);
    return labels.back();
}

// Never creates a label; nullptr when no label has this id.
const Label *Drawing::findLabel(const QString &id) const
{
    for (const Label &l : labels) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

std::vector<TextRun> labelRuns(const Label &label, const TextMeasure &measure)
{
    std::vector<TextRun> runs;
    // An ordinary label gives one run per '\n' line, all at pos.x.
    if (label.wordCentres.empty()) {
        for (const QString &line : label.text.split(u'\n'))
            runs.push_back({line, label.pos.x(), measure(line, label.role).width()});
        return runs;
    }
    // The width of one blank in the label's face.
    const double blank = measure(QStringLiteral(" "), label.role).width();
    double pen = label.pos.x();
    qsizetype i = 0;
    const qsizetype n = label.text.size();
    // Each pass skips the blanks from i, then takes one word up to the next blank; start - i is
    // the number of blanks before it.
    while (i < n) {
        qsizetype start = i;
        while (start < n && label.text[start].isSpace())
            ++start;
        if (start == n)
            break;
        qsizetype end = start;
        while (end < n && !label.text[end].isSpace())
            ++end;
        TextRun run{label.text.mid(start, end - start), 0, 0};
        run.width = measure(run.text, label.role).width();
        const double blanks = double(start - i);
        const size_t word = runs.size();
        // Centred, but never closer to the previous word than one blank, or with no gap for a
        // first word with no blanks before it. Example: pen 1000, blank 60, width 200, centre
        // 1500: left = max(1400, 1060) = 1400; with centre 1100, max(1000, 1060) = 1060.
        if (word < label.wordCentres.size())
            run.left = std::max(label.wordCentres[word] - run.width / 2, pen + (blanks > 0 ? blank : 0.0));
        else
            run.left = pen + blanks * blank;
        // The pen moves to the word's right edge, so later words cannot start left of it.
        pen = run.left + run.width;
        runs.push_back(run);
        i = end;
    }
    return runs;
}

QRectF labelRect(const Label &label, const TextMeasure &measure)
{
    if (label.wordCentres.empty())
        return QRectF(label.pos, measure(label.text, label.role));
    const std::vector<TextRun> runs = labelRuns(label, measure);
    const double height = measure(QStringLiteral(" "), label.role).height();
    // Text made only of blanks gives no runs: a zero-width box one line high.
    if (runs.empty())
        return QRectF(label.pos, QSizeF(0, height));
    // From the first run's left to the last run's right; runs only move rightwards, so these are
    // the extremes.
    return QRectF(QPointF(runs.front().left, label.pos.y()), QPointF(runs.back().left + runs.back().width,
                                                                      label.pos.y() + height));
}

const Label *labelAt(const Drawing &drawing, QPointF point, const TextMeasure &measure)
{
    // Searched from the end, since later labels are painted over earlier ones.
    for (auto it = drawing.labels.rbegin(); it != drawing.labels.rend(); ++it) {
        if (it->visible && !it->text.isEmpty() && labelRect(*it, measure).contains(point))
            return &*it;
    }
    return nullptr;
}

} // namespace common::drawing
