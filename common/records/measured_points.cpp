// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/measured_points.h"

#include "common/records/files.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace common::records {

namespace {

// A line longer than this is no line of numbers (a binary file, most likely);
// it is refused rather than gathered in memory.
constexpr qsizetype kLongestLine = 1 << 20;
// Bytes asked of the device per read (64 KiB); the buffer grows by this much each time a line is
// not yet complete.
constexpr qsizetype kChunk = 1 << 16;

// The lines of a device one at a time, read in chunks; the line ends (LF or
// CRLF) are cut off.
class LineReader {
public:
    // Only a reference is kept, so the device must outlive the reader.
    explicit LineReader(QIODevice &device) : m_device(device) {}

    enum class Status { Line, End, TooLong, Failed };

    // Bytes from m_start to the buffer's end are not yet consumed; m_scanFrom marks where the
    // search for '\n' resumes, so bytes already scanned are not scanned again. The returned view
    // points into m_buffer and stays valid only until the next call, which may shift or reallocate
    // the buffer. Only '\n' is cut here; the '\r' of CRLF is left for the caller to trim.
    Status next(QByteArrayView &line)
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n', m_scanFrom);
            if (end >= 0) {
                line = QByteArrayView(m_buffer).sliced(m_start, end - m_start);
                m_start = end + 1;
                m_scanFrom = m_start;
                ++m_number;
                return Status::Line;
            }
            // Checked only after a newline search fails, so a line ending within the chunk that
            // first pushes the unconsumed bytes past kLongestLine is still returned as a Line. The
            // limit is therefore about kLongestLine plus one chunk. The count is raised so that
            // the message names this line.
            if (m_buffer.size() - m_start > kLongestLine) {
                ++m_number;
                return Status::TooLong;
            }
            // A last line without a final '\n' is still returned. A file ending in '\n' reaches
            // End without an extra empty line.
            if (m_atEnd) {
                if (m_start >= m_buffer.size())
                    return Status::End;
                line = QByteArrayView(m_buffer).sliced(m_start);
                m_start = m_buffer.size();
                ++m_number;
                return Status::Line;
            }
            // Consumed lines are dropped before reading more, so the buffer holds at most one
            // partial line plus one chunk. The bytes kept contain no '\n', so the next search
            // starts after them.
            m_buffer.remove(0, m_start);
            m_scanFrom = m_buffer.size();
            m_start = 0;
            const qsizetype had = m_buffer.size();
            // The buffer is grown first and read into in place, then cut back to what actually
            // arrived.
            m_buffer.resize(had + kChunk);
            const qint64 got = m_device.read(m_buffer.data() + had, kChunk);
            // On a read error, the unused space is cut off so the buffer holds only real bytes.
            if (got < 0) {
                m_buffer.resize(had);
                return Status::Failed;
            }
            m_buffer.resize(had + qsizetype(got));
            // A read of zero bytes is taken as the end of input; the loop then returns the
            // remaining bytes, if any, as the last line.
            if (got == 0)
                m_atEnd = true;
        }
    }

    // Counts every line returned, including skipped ones and the one found too long, so messages
    // give the file's own line number.
    int number() const { return m_number; }

private:
    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_start = 0;
    qsizetype m_scanFrom = 0;
    bool m_atEnd = false;
    int m_number = 0;
};

// '\r' counts as a blank, so trimming removes the CR of a CRLF line end.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArrayView withoutBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A cell without its blanks and one pair of quotes around it.
QByteArrayView cellText(QByteArrayView cell)
{
    cell = withoutBlanks(cell);
    // Quotes are removed after splitting, so a separator inside quotes still splits the cell.
    // Example: ` "1,5" ` becomes `1,5`.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = withoutBlanks(cell.sliced(1, cell.size() - 2));
    return cell;
}

// Splits at `separator` (0: the whole line is one cell).
void split(QByteArrayView line, char separator, std::vector<QByteArrayView> &cells)
{
    cells.clear();
    // The header had no tab, semicolon or comma, so every line is a single column.
    if (separator == 0) {
        cells.push_back(line);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        // Adjacent separators give empty cells, and a trailing separator gives an empty last cell.
        // Example: "1;;2;" gives "1", "", "2", "".
        const qsizetype at = line.indexOf(separator, from);
        if (at < 0) {
            cells.push_back(line.sliced(from));
            return;
        }
        cells.push_back(line.sliced(from, at - from));
        from = at + 1;
    }
}

// A header name as a chart looks it up: no quotes, no unit after it.
QString columnName(QByteArrayView cell)
{
    QString name = QString::fromUtf8(cellText(cell));
    const auto unit = std::find_if(name.cbegin(), name.cend(),
                                   [](QChar c) { return c == QLatin1Char('[') || c == QLatin1Char('('); });
    // A bracket at the very start cuts nothing, so "[A]" keeps its whole text instead of becoming
    // an empty name.
    if (unit != name.cbegin())
        name.truncate(unit - name.cbegin());
    return name.trimmed();
}

enum class Parsed { Number, NotNumber, OtherMark };

// The number of a cell. Blanks between digits (space, no-break space in
// UTF-8 or Windows-1250, narrow no-break space) group thousands; the decimal
// mark is '.' or ','. `mark` is the file's decimal mark, 0 until a number
// shows one; a number with the other mark is OtherMark.
Parsed parseNumber(QByteArrayView cell, char &mark, float &value)
{
    // The cleaned text must fit in 63 characters plus room to spare; a longer cell is NotNumber.
    char text[64];
    int length = 0;
    char seen = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const auto c = static_cast<unsigned char>(cell[i]);
        // Blanks are dropped wherever they occur, not only between digits. Example: "1 234,5"
        // becomes "1234.5", and "- 5" becomes "-5".
        if (c == ' ' || c == 0xA0)
            continue;
        if (c == 0xC2 && i + 1 < cell.size() && static_cast<unsigned char>(cell[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        if (c == 0xE2 && i + 2 < cell.size() && static_cast<unsigned char>(cell[i + 1]) == 0x80
            && static_cast<unsigned char>(cell[i + 2]) == 0xAF) {
            i += 2;
            continue;
        }
        // A second '.' or ',' makes the cell NotNumber, so "1.234,5" is refused: thousands can be
        // grouped only by blanks. A comma is stored as '.' for from_chars.
        if (c == '.' || c == ',') {
            if (seen != 0)
                return Parsed::NotNumber;
            seen = char(c);
        }
        if (length + 1 >= int(sizeof text))
            return Parsed::NotNumber;
        text[length++] = (c == ',') ? '.' : char(c);
    }
    const char *begin = text;
    // std::from_chars rejects a leading '+', so it is skipped here.
    if (length > 0 && text[0] == '+')
        ++begin;
    double number = 0;
    const auto [end, error] = std::from_chars(begin, text + length, number);
    // The whole text must be consumed and not be empty. "inf" and "nan" are parsed but refused as
    // not finite. Values beyond float's range are refused instead of becoming infinite.
    if (begin == text + length || error != std::errc() || end != text + length || !std::isfinite(number)
        || std::fabs(number) > double(std::numeric_limits<float>::max()))
        return Parsed::NotNumber;
    // The mark is fixed only by a valid number that has one. Integers leave it unset. Example:
    // "1,5" sets ',', and a later "2.5" is OtherMark.
    if (seen != 0) {
        if (mark == 0)
            mark = seen;
        else if (seen != mark)
            return Parsed::OtherMark;
    }
    value = float(number);
    return Parsed::Number;
}

// Example: all {t, u} and any {ia, ib} give "t, u i co najmniej jednej z: ia, ib".
QString needText(const MeasuredNeed &need)
{
    QString text = need.all.join(QStringLiteral(", "));
    if (need.any.size() == 1)
        text += (text.isEmpty() ? QString() : QStringLiteral(" i ")) + need.any.front();
    else if (need.any.size() > 1)
        text += (text.isEmpty() ? QString() : QStringLiteral(" i ")) + QStringLiteral("co najmniej jednej z: ")
                + need.any.join(QStringLiteral(", "));
    return text;
}

class Reader {
public:
    // The need is kept by reference and must outlive the reader. m_lines is declared first, so it
    // is built first.
    Reader(QIODevice &device, const QString &fileName, const MeasuredNeed &need)
        : m_lines(device), m_device(device), m_fileName(fileName), m_need(need)
    {
    }

    MeasuredRead run()
    {
        QByteArrayView line;
        for (;;) {
            switch (m_lines.next(line)) {
            case LineReader::Status::End:
                return finish();
            case LineReader::Status::TooLong:
                return atLine(QStringLiteral("wiersz jest dłuższy niż %1 bajtów; to nie jest plik CSV z liczbami.")
                                  .arg(kLongestLine));
            case LineReader::Status::Failed:
                return failed(QStringLiteral(" Nie można odczytać pliku pomiarów %1: %2.")
                                  .arg(m_fileName, m_device.errorString()));
            case LineReader::Status::Line:
                break;
            }
            // A UTF-8 byte order mark is stripped from the first line only.
            if (m_lines.number() == 1 && line.startsWith("\xEF\xBB\xBF"))
                line = line.sliced(3);
            line = withoutBlanks(line);
            // Blank and '#' lines are skipped both before and after the header.
            if (line.isEmpty() || line.front() == '#')
                continue;
            const bool ok = m_header ? takeRow(line) : takeHeader(line);
            if (!ok)
                return failed(m_problem);
        }
    }

private:
    struct Wanted {
        QString name;      // as the need spells it
        qsizetype index;   // its cell in a line
        bool required;
    };

    MeasuredRead failed(const QString &problem)
    {
        MeasuredRead read;
        read.problem = problem;
        return read;
    }

    QString lineProblem(const QString &what) const
    {
        return QStringLiteral(" Plik pomiarów %1, wiersz %2: %3").arg(m_fileName).arg(m_lines.number()).arg(what);
    }
    MeasuredRead atLine(const QString &what) { return failed(lineProblem(what)); }
    // Stores the message for run() and returns false, so callers can write `return refuse(...)`.
    bool refuse(const QString &what)
    {
        m_problem = lineProblem(what);
        return false;
    }

    bool takeHeader(QByteArrayView line)
    {
        m_header = true;
        // The separator is chosen from the header alone, in the order tab, semicolon, comma.
        // Example: "t;ia,ib" gives ';'.
        m_separator = line.contains('\t') ? '\t' : line.contains(';') ? ';' : line.contains(',') ? ',' : 0;
        // With commas between the cells only the point can mark decimals.
        m_mark = (m_separator == ',') ? '.' : 0;
        split(line, m_separator, m_cells);
        QStringList names;
        bool allNumbers = true;
        for (QByteArrayView cell : m_cells) {
            names << columnName(cell);
            char mark = 0;
            float unused = 0;
            // An empty cell is NotNumber, so a header such as "1;;2" passes this test.
            allNumbers = allNumbers && parseNumber(cellText(cell), mark, unused) == Parsed::Number;
        }
        if (allNumbers)
            return refuse(QStringLiteral("zamiast nagłówka z nazwami kolumn (%1) są liczby.").arg(needText(m_need)));

        // Names match ignoring case. A duplicate is refused only for a name the need asks for. A
        // name that is absent is skipped here and judged by the count below.
        const auto find = [&](const QString &name, bool required) -> bool {
            qsizetype found = -1;
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names[i].compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (found >= 0)
                    return refuse(QStringLiteral("kolumna %1 występuje w nagłówku dwa razy.").arg(name));
                found = i;
            }
            if (found >= 0)
                m_wanted.push_back({name, found, required});
            return true;
        };
        for (const QString &name : m_need.all) {
            if (!find(name, true))
                return false;
        }
        for (const QString &name : m_need.any) {
            if (!find(name, false))
                return false;
        }
        const auto required = std::count_if(m_wanted.begin(), m_wanted.end(), [](const Wanted &w) { return w.required; });
        // Fails when a name of `all` is missing, or when `any` is non-empty but none of it was
        // found. Example: with all {t} and any {ia, ib}, the header "t;x" yields one wanted
        // column, all of it required, so the file is refused.
        if (required < m_need.all.size() || (!m_need.any.isEmpty() && size_t(required) == m_wanted.size())) {
            QStringList shown;
            for (const QString &name : names)
                shown << (name.isEmpty() ? QStringLiteral("(bez nazwy)") : name);
            // At most 20 column names are listed, then an ellipsis.
            if (shown.size() > 20) {
                shown = shown.mid(0, 20);
                shown << QStringLiteral("…");
            }
            m_problem = QStringLiteral(" Plik pomiarów %1 nie ma kolumn, których potrzebuje ten wykres: %2. "
                                       "Kolumny pliku: %3.")
                            .arg(m_fileName, needText(m_need), shown.join(QStringLiteral(", ")));
            return false;
        }
        m_points.columns.resize(m_wanted.size());
        for (const Wanted &w : m_wanted)
            m_points.names << w.name;
        // One scratch value per wanted column; a row is parsed into it before anything is stored.
        m_values.resize(m_wanted.size());
        return true;
    }

    bool takeRow(QByteArrayView line)
    {
        split(line, m_separator, m_cells);
        // A spreadsheet's empty row is its separators alone.
        if (std::all_of(m_cells.begin(), m_cells.end(), [](QByteArrayView c) { return cellText(c).isEmpty(); }))
            return true;
        bool anyValue = false;
        for (size_t i = 0; i < m_wanted.size(); ++i) {
            const Wanted &w = m_wanted[i];
            // A row shorter than the header counts as having empty cells in the missing columns.
            const QByteArrayView cell = w.index < qsizetype(m_cells.size()) ? cellText(m_cells[size_t(w.index)])
                                                                             : QByteArrayView();
            if (cell.isEmpty()) {
                if (w.required)
                    return refuse(QStringLiteral("brak wartości w kolumnie %1.").arg(w.name));
                m_values[i] = std::numeric_limits<float>::quiet_NaN();
                continue;
            }
            // OtherMark leaves m_mark unchanged, so `before` is ',' or '.' and names the mark the
            // file already uses.
            const char before = m_mark;
            switch (parseNumber(cell, m_mark, m_values[i])) {
            case Parsed::Number:
                anyValue = anyValue || !w.required;
                break;
            case Parsed::NotNumber:
                return refuse(QStringLiteral("„%1” w kolumnie %2 nie jest liczbą.")
                                  .arg(QString::fromUtf8(cell.first(std::min<qsizetype>(cell.size(), 40))), w.name));
            case Parsed::OtherMark:
                return refuse(QStringLiteral("w liczbie „%1” (kolumna %2) jest %3, a wcześniejsze liczby pliku mają %4.")
                                  .arg(QString::fromUtf8(cell), w.name,
                                       before == ',' ? QStringLiteral("kropka dziesiętna")
                                                     : QStringLiteral("przecinek dziesiętny"),
                                       before == ',' ? QStringLiteral("przecinek") : QStringLiteral("kropkę")));
            }
        }
        // When optional columns are asked for, a row with none of them filled is dropped. Example:
        // all {t}, any {ia}, row "0.1;" is dropped.
        if (!m_need.any.isEmpty() && !anyValue)
            return true;
        // Values are appended only after every cell of the row has parsed, so a refused row never
        // leaves the columns of unequal length.
        for (size_t i = 0; i < m_wanted.size(); ++i)
            m_points.columns[i].push_back(m_values[i]);
        return true;
    }

    MeasuredRead finish()
    {
        if (!m_header)
            return failed(QStringLiteral(" Plik pomiarów %1 jest pusty: brak nagłówka z nazwami kolumn.").arg(m_fileName));
        if (m_points.size() == 0)
            return failed(QStringLiteral(" Plik pomiarów %1 nie ma pod nagłówkiem żadnego wiersza z liczbami.")
                              .arg(m_fileName));
        // Releases the spare capacity left by push_back growth.
        for (auto &column : m_points.columns)
            column.shrink_to_fit();
        m_points.fileName = m_fileName;
        MeasuredRead read;
        read.points = std::move(m_points);
        return read;
    }

    LineReader m_lines;
    QIODevice &m_device;
    QString m_fileName;
    const MeasuredNeed &m_need;
    bool m_header = false;
    char m_separator = 0;
    char m_mark = 0;
    std::vector<Wanted> m_wanted;
    std::vector<float> m_values;
    std::vector<QByteArrayView> m_cells;
    MeasuredPoints m_points;
    QString m_problem;
};

} // namespace

const std::vector<float> *MeasuredPoints::column(const QString &name) const
{
    // Matches exactly, case included, against the names as the need spelled them; names and
    // columns share an index.
    const qsizetype at = names.indexOf(name);
    return at < 0 ? nullptr : &columns[size_t(at)];
}

MeasuredRead readMeasuredPoints(QIODevice &device, const QString &fileName, const MeasuredNeed &need)
{
    return Reader(device, fileName, need).run();
}

MeasuredRead readMeasuredPoints(const QString &path, const MeasuredNeed &need)
{
    // Opening refuses a FIFO or device before any read, so the reader never blocks on one.
    QFile file;
    QString problem;
    if (!openOrdinaryFile(file, path, &problem)) {
        MeasuredRead read;
        read.problem = problem;
        return read;
    }
    // Only the file name without its folder is passed on, for messages and legends.
    return readMeasuredPoints(file, QFileInfo(path).fileName(), need);
}

} // namespace common::records
