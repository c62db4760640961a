#include "common/chrome/window_helpers.h"

#include "common/text/rounding.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace common::chrome {

namespace {

// Refuses every close request (the frame's close button, Alt+F4, the window
// system's close). A trimmed window leaves through its own buttons, which
// accept, reject or hide it without a close event.
class CloseGuard : public QObject {
public:
    explicit CloseGuard(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("TrimWindowMenuGuard")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

double logicalDpi(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

void setTopmost(QWidget *window, int16_t flag)
{
    if (!window || (flag != -1 && flag != 0))
        return;
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, flag == -1);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setGeometry(geometry);
    window->show();
}

bool replaceable(common::ui::Prompts &prompts, QWidget *parent, const QString &path)
{
    const QString problem = common::records::outputFileProblem(path);
    if (problem.isEmpty())
        return true;
    prompts.message(parent, common::ui::Icon::Error, common::records::writeFailureTitle(),
                    common::records::writeFailureMessage(path, {false, problem}));
    return false;
}

void trimWindowMenu(QWidget *window)
{
    if (!window || isWindowMenuTrimmed(window))
        return;
    const bool wasVisible = window->isVisible();
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                           & ~Qt::WindowCloseButtonHint);
    window->installEventFilter(new CloseGuard(window));
    if (wasVisible)
        window->show();
}

bool isWindowMenuTrimmed(const QWidget *window)
{
    return window && window->findChild<QObject *>(QStringLiteral("TrimWindowMenuGuard"), Qt::FindDirectChildrenOnly);
}

int twipsToPixels(double twips, const QWidget *widget)
{
    const auto px = common::text::roundToInt32(twips * logicalDpi(widget) / 1440.0);
    return px ? *px : 0;
}

double pixelsToTwips(double pixels, const QWidget *widget) { return pixels * 1440.0 / logicalDpi(widget); }

} // namespace common::chrome
