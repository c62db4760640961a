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

} // namespace common::drawing
