// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout all five charts share: the window's working values, the grid,
// axes, the horizontal-axis and value-scale labels, the file line and legend
// placement. Internal to the chart procedures.
#include "common/drawing/drawing.h"
#include "common/text/patterns.h"
#include "dravik/plotting/axis_mapping.h"
#include "dravik/plotting/chart_common.h"
#include "dravik/plotting/charts.h"

#include <array>
#include <optional>
#include <vector>

namespace dravik::chart {

// What a file line says of a run: "<head><name>    (<kB> kB; Ilość danych: <records>)".
struct FileLine {
    QString head;
    QString name;
    qint64 bytes = 0;
    int lastRecord = 0;
};

// The file line of a chart's own run.
inline FileLine ownFileLine(const RecordSource &source)
{
    return FileLine{QStringLiteral("Plik z danymi: "), source.name(), source.bytes(), source.lastRecord()};
}

class ChartLayout {
public:
    // Prepares the labels of `surface`, hides the legends and the second
    // file line, and takes the working values of a picture of input's size.
    ChartLayout(common::drawing::Drawing &surface, const ChartInput &input, FrameKind frame);

    // Window working values (twips).
    int W = 0, H = 0;
    float L = 0, G = 0, XL = 0, XR = 0;

    // From the value axis to the grid's right end, top row to bottom row.
    QRectF plot() const;

    void clearSurface();
    // Grey rows from G - L to 0.95 H - L; remembers each row's y as drawn.
    void drawRows();
    // Z of the middle way: the fourth row as drawn plus L; false when there is none.
    bool middleZero(float &Z) const;
    void drawVerticals(float XE);
    void horizontalAxis(float y0, QRgb colour = Colour::White);
    void verticalAxis(float xv);

    // Captions of Lbl(0)..Lbl(4) placed on the zero row y0; a missing caption
    // keeps the label's old text. Lbl(1)..Lbl(3) are centred on `centres`,
    // or on the quarter points of the plot (grid lines) where none is given.
    void setHorizontalLabels(const std::array<std::optional<QString>, 5> &captions, float y0,
                             const std::array<std::optional<double>, 3> &centres = {});
    // How Lbl(4) names the end of a time axis: Fixed with the unit on the same
    // line, or rounded to hundredths with the unit on a line below.
    enum class TimeEnd { UnitBeside, UnitBelow };
    // Lbl(0)..Lbl(4) for a time axis: "0", tEnd/4, /2, 3/4 in seconds (Fixed)
    // or milliseconds when tEnd < 1, and the end as `end` says.
    std::array<std::optional<QString>, 5> timeCaptions(float tEnd, TimeEnd end) const;
    // The axes of a chart against time: the verticals, the zero row y0, the
    // left axis and the time captions under the row, each quarter's under
    // the time it names.
    void drawTimeAxes(float tEnd, float y0, TimeEnd end, const TimeScale &scale);

    // Row k (0..6) of value column 0 (Lbl(5+k)) or 1 (Lbl(13+k)).
    void setScaleLabel(int column, int row, const QString &caption);
    // Rows 1..6 of a scale whose captions come from `value(k)`, Fixed.
    template <typename F>
    void setScaleRows(int column, F value)
    {
        for (int k = 1; k <= 6; ++k)
            setScaleLabel(column, k, fixed(value(k)));
    }
    // The file line Lbl(12) at `left` under the plot and, when given, a second
    // line Lbl(20) under it; both kept inside the picture.
    void setFileLine(float left, const FileLine &line, const std::optional<FileLine> &second = {});
    // Lbl(5)..Lbl(12) visible and Lbl(13)..Lbl(19) hidden in the one-scale
    // frame, Lbl(5)..Lbl(19) visible in the two-scale frame.
    void showScaleLabels();

    // The least distance of the scale labels from the screen's left and right edges.
    double edgeMargin() const { return 0.006 * W; }

    common::drawing::Label &lbl(int i) { return *m_lbl[i]; }
    common::drawing::Label &labEt(int i) { return *m_labEt[i]; }
    QSizeF sizeOf(const common::drawing::Label &label) const;

    // Legend rule A: beside the curve on the side it comes from.
    void placeLegendA(int et, const QString &caption, QRgb colour, float x, float y, float previousY);
    // Moves the shown LabEt labels apart where they would overlap: each in
    // turn keeps its place or goes just below (else just above) the labels
    // it meets, inside the picture. Called once all of them are placed.
    void separateLegends();

    QString fixed(float v) const;
    QString oneDecimal(float v) const;
    QString general(float v) const;

private:
    // The file line, its name shortened in the middle when the whole line
    // would be wider than `room` twips.
    QString fileLineText(const FileLine &line, double room) const;
    // The quarter point k (1..3) of the plot, on its grid line.
    double quarterLine(int k) const;

    common::drawing::Drawing &m_surface;
    const ChartInput &m_input;
    FrameKind m_frame;
    std::vector<int> m_rows;
    std::vector<double> m_verticals;  // x of each vertical grid line as drawn
    std::array<common::drawing::Label *, kLblCount> m_lbl{};
    std::array<common::drawing::Label *, 8> m_labEt{};
};

} // namespace dravik::chart
