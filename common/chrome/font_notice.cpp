// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/font_notice.h"

#include "common/chrome/form_layout.h"
#include "common/drawing/font_check.h"
#include "common/drawing/renderer.h"

#include <QTimer>
#include <QWidget>

namespace common::chrome {

// The windows' face is checked together with the charts' standard normal and bold faces, so a
// problem with any of the three gives a message.
QString windowFontProblem()
{
    const common::drawing::FontSet charts = common::drawing::FontSet::standard();
    return common::drawing::captionFontProblem({layout::windowFont(), charts.normal, charts.bold});
}

void noteMissingFont(common::ui::Prompts &prompts, QWidget *window, const QString &problem)
{
    if (problem.isEmpty())
        return;
    // A zero-delay single shot runs after the events already queued. With `window` as its context,
    // the call is dropped if the window is gone by then.
    QTimer::singleShot(0, window, [&prompts, window, problem] {
        prompts.message(window, common::ui::Icon::Warning, QStringLiteral("Brak czcionki"), problem);
    });
}

} // namespace common::chrome
