#include "common/drawing/drawing.h"

namespace common::drawing {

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

const Label *Drawing::findLabel(const QString &id) const
{
    for (const Label &l : labels) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

QRectF labelRect(const Label &label, const TextMeasure &measure)
{
    return QRectF(label.pos, measure(label.text, label.role));
}

const Label *labelAt(const Drawing &drawing, QPointF point, const TextMeasure &measure)
{
    for (auto it = drawing.labels.rbegin(); it != drawing.labels.rend(); ++it) {
        if (it->visible && !it->text.isEmpty() && labelRect(*it, measure).contains(point))
            return &*it;
    }
    return nullptr;
}

} // namespace common::drawing
