// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skeleton all five charts share: the window's working values, the record
// buffer, grid, axes, the horizontal-axis and value-scale labels, the file
// line, legend placement and progress. Internal to the chart procedures.
#include "common/drawing/drawing.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/curve_decimation.h"
#include "dravik/simulation/results_file.h"

#include <QImage>
#include <QRgb>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

namespace dravik::chart {

// The 16-colour palette entries the charts use.
namespace Colour {
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Grey = 0xff808080;      // 8
inline constexpr QRgb LightBlue = 0xff0000ff;  // 9
inline constexpr QRgb LightGreen = 0xff00ff00; // 10
inline constexpr QRgb LightCyan = 0xff00ffff;  // 11
inline constexpr QRgb LightRed = 0xffff0000;   // 12
inline constexpr QRgb LightMagenta = 0xffff00ff; // 13
inline constexpr QRgb Yellow = 0xffffff00;     // 14
inline constexpr QRgb White = 0xffffffff;      // 15
} // namespace Colour

// Data-record fields, counted from 0 (the file's field numbers minus one).
namespace Field {
inline constexpr int t = 0, ia = 1, omega = 2, u = 3, te = 4, tl = 5, iff = 6, ea = 7;
}

enum class FrameKind { OneScale, TwoScale };

// Lbl(0)..Lbl(20): Lbl(20) is the compared run's file line.
inline constexpr int kLblCount = 21;
inline constexpr int kCompareFileLine = 20;

// Assigns round(value) (ties to even) when it is a finite int32; a failing
// conversion leaves the target as it was.
inline void assignRounded(int &target, double value)
{
    if (const auto v = common::text::roundToInt32(value))
        target = *v;
}
// Assigns a / b unless b is zero.
inline void assignQuotient(float &target, float a, float b)
{
    if (b != 0.0f)
        target = a / b;
}

// Efficiency and the two powers of a record.
struct Powers {
    float eta = 0;
    float pel = 0;
    float pmech = 0;

    // Against reference voltage v; a zero denominator leaves eta as it was.
    void compute(const ResultsRecord &rec, float v)
    {
        const float i = rec[Field::ia];
        float ratio = eta;
        assignQuotient(ratio, rec[Field::te] * rec[Field::omega], v * i);
        eta = std::fabs(ratio);
        pel = std::fabs(v * i);
        pmech = pel * eta;
    }
    // The record as the chart draws it on its own: against the supply while
    // it is on, else against the back EMF while a current flows, else nothing.
    static Powers asDrawn(const ResultsRecord &rec)
    {
        Powers pw;
        const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
        if (u > 0)
            pw.compute(rec, u);
        else if (std::fabs(i * ea) > 0)
            pw.compute(rec, ea);
        return pw;
    }
};

class ChartFrame {
public:
    ChartFrame(common::drawing::Drawing &surface, const ChartInput &input, FrameKind frame);
    ~ChartFrame() { flushCurves(); }
    ChartFrame(const ChartFrame &) = delete;
    ChartFrame &operator=(const ChartFrame &) = delete;

    // Record r through the one record buffer: a record that cannot be read
    // leaves the previous values in place.
    const ResultsRecord &record(int r) { return m_runs[0].record(r); }
    int lastRecord() const { return m_runs[0].N; }

    // The run of input.comparePath, read beside the chart's own through a
    // buffer of its own; false (and no second file line) when there is none
    // or it is no results file.
    bool openComparison();
    bool hasComparison() const { return m_runs[1].reader.has_value(); }
    const ResultsRecord &compareRecord(int r) { return m_runs[1].record(r); }
    int compareLastRecord() const { return m_runs[1].N; }

    // Window working values (twips).
    int W = 0, H = 0;
    float L = 0, G = 0, XL = 0, XR = 0;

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
    // Where a chart over time draws a time: record r of its run lies at
    // x0 + r·dx, and the records are evenly spaced in time from record 3.
    struct TimeScale {
        double x0 = 0, dx = 0;  // twips
        double t3 = 0, step = 0; // the time of record 3 and between records
        // x of time t; none without a time scale (one record, no time passing).
        std::optional<double> x(double t) const;
    };
    // The time scale of `run` (0 the chart's own, 1 the compared one) drawn
    // at x0 + r·dx, from the times of its first and last data records.
    TimeScale timeScale(double x0, double dx, int run = 0);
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
    // The file line Lbl(12) at `left` under the plot and, with a comparison,
    // the compared run's line Lbl(20) under it; both kept inside the picture.
    void setFileLine(float left);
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

    // One piece of curve `curve` (its drawing order; one colour per curve).
    // The pieces are kept per curve and laid into the drawing by
    // flushCurves(): same-coloured lines in a row spare the painter a pen
    // change per line, and later curves still cover earlier ones.
    //
    // What is kept paints exactly the pixels of every piece: pieces
    // continuing along one row are joined, overlapping vertical pieces on one
    // x become one line, and a piece the curve has already drawn (a path
    // going round again) is not kept twice. A curve that still outgrows its
    // budget of lines, which follows the picture's size, is painted into
    // pixels at the chart's device resolution as it goes on (a Raster in the
    // drawing), so no curve keeps more than the picture, however long the file.
    void segment(float x0, float y0, float x1, float y1, QRgb colour, int curve = 0);
    // Curve slots, laid in their order: every quantity of the time functions
    // once for each of two runs.
    static constexpr int kCurveSlots = 16;
    void flushCurves();
    // The progress bar at record r of `run` (0 the chart's own, 1 the
    // compared one), every 50 records.
    void progressAt(int r, int run = 0);
    // The map the chart leaves for the values under the pointer, or null.
    ReadoutMap *readout() const { return m_input.readout; }
    const QString &resultsPath() const { return m_input.resultsPath; }
    // The chart's own results file as it was when the chart opened it.
    const FileStamp &resultsStamp() const { return m_runs[0].stamp; }
    // A chart over time whose record r of `run` (0 its own, 1 the compared
    // one) lies at x0 + r·dx.
    void mapTime(double x0, double dx, int run = 0);
    void mapCurve(Quantity quantity, const QString &name, const QString &unit, QRgb colour, int step = 0);

    QString fixed(float v) const;
    QString oneDecimal(float v) const;
    QString general(float v) const;

private:
    struct Run {
        std::optional<ResultsReader> reader;
        ResultsRecord buffer{};
        int N = 0;
        FileStamp stamp;  // the file as opened, for the values under the pointer
        QString *readProblem = nullptr;  // ChartInput::readProblem
        void open(const QString &path);
        void close();
        const ResultsRecord &record(int r);
    };
    // The file line of `run` ("Plik z danymi: ..." or the comparison's), its path shortened in the middle when the whole
    // line would be wider than `room` twips.
    QString fileLineText(int run, double room) const;

    common::drawing::Drawing &m_surface;
    const ChartInput &m_input;
    FrameKind m_frame;
    std::array<Run, 2> m_runs;  // the chart's run and the compared one
    std::vector<int> m_rows;
    std::vector<double> m_verticals;  // x of each vertical grid line as drawn
    // The quarter point k (1..3) of the plot, on its grid line.
    double quarterLine(int k) const;

    static constexpr size_t kNoLine = size_t(-1);
    struct Piece {
        float x0, y0, x1, y1;
        QRgb colour;
        bool operator==(const Piece &) const = default;
    };
    struct PieceHash {
        size_t operator()(const Piece &p) const;
    };
    struct Curve {
        VerticalGather gather;  // the vertical line being gathered, not yet kept
        std::vector<common::drawing::Line> lines;
        // Index of the latest vertical line, which the next vertical piece on
        // the same x may extend, and of the latest piece of no length.
        size_t lastVertical = kNoLine;
        size_t lastPoint = kNoLine;
        // Pieces already drawn, looked up once the curve has turned back
        // (a piece starting before `reach`, the largest x so far) and only
        // for a piece within `reach`. A chart over time never turns back,
        // so its pieces, new by their x, cost no look-up.
        std::unordered_set<Piece, PieceHash> seen;
        float reach = -std::numeric_limits<float>::infinity();
        bool turnsBack = false;
        // The curve in device pixels (one bit each), once it outgrew its budget.
        QImage pixels;
        QRgb pixelColour = 0;
        bool mixedColours = false;
    };
    // A piece past the gathering: dropped when drawn before, else kept.
    void keepPiece(Curve &curve, const CurvePiece &piece);
    void keep(Curve &curve, float x0, float y0, float x1, float y1, QRgb colour);
    // Paints the curve's lines into its pixels and lets them go.
    void spill(Curve &curve);
    static constexpr QRgb kBlank = 0xff000000;
    QImage m_canvas;  // where spilled lines are painted, blank between spills
    bool m_noPixels = false;  // no memory for them: every curve stays in lines

    std::array<Curve, kCurveSlots> m_curves;
    size_t m_budget = 0;         // lines a curve keeps before it turns to pixels
    QSize m_devicePixels;        // the picture at the device resolution
    double m_deviceScale = 0;    // device pixels per twip
    std::array<common::drawing::Label *, kLblCount> m_lbl{};
    std::array<common::drawing::Label *, 8> m_labEt{};
};

// A path drawn dashed: its pieces are walked by their length in twips and
// only the dashes are handed to ChartFrame::segment, as solid pieces. A dash
// pen starts its pattern afresh on every line, and a curve is thousands of
// pieces of a pixel or two, so such a pen would paint it solid; walking the
// path keeps the pattern whole in the window and in every saved picture.
//
// Pieces standing on one x (a long run has many records to a twip) are
// first gathered into the one vertical line they cover, as ChartFrame keeps
// a solid curve, and only that line is cut into dashes: the work follows the
// picture, not the number of records.
class DashedPath {
public:
    // Dash and gap in twips: 8 and 4 pixels at 96 dpi.
    static constexpr double kDash = 120, kGap = 60;

    // The piece of curve `curve` from (x0, y0) to (x1, y1), continuing the
    // pattern where the previous piece left it.
    void segment(ChartFrame &frame, float x0, float y0, float x1, float y1, QRgb colour, int curve);
    // Hands over the vertical line still being gathered; the path's end.
    void finish(ChartFrame &frame);

private:
    void walk(ChartFrame &frame, float x0, float y0, float x1, float y1, QRgb colour, int curve);

    double m_phase = 0;  // how far the path has come into the dash and gap
    // The vertical line being gathered on x = m_x, from m_low to m_high.
    bool m_gathering = false;
    float m_x = 0, m_low = 0, m_high = 0;
    QRgb m_colour = 0;
    int m_curve = 0;
};

} // namespace dravik::chart
