// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/window_helpers.h"

#include "common/text/rounding.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace common::chrome {

namespace {

// Object name given to each CloseGuard; isWindowMenuTrimmed looks for it among the window's direct
// children, so trimWindowMenu installs at most one guard per window.
constexpr char kTrimmedMark[] = "TrimWindowMenuGuard";
// Object name given to each ModalWindowKeeper; keepModalWindowsShown looks for it among the
// owner's direct children, so an owner gets one keeper however often it is asked.
constexpr char kKeeperMark[] = "ModalWindowKeeper";

// Turns the frame's close requests (close box, Alt+F4, the window system's
// close, close()) into what FrameClose says; with Refused, Escape too. A
// trimmed window still leaves through its own buttons, which accept, reject
// or hide it without a close event.
class CloseGuard : public QObject {
public:
    // The guard is a child of the window, so it lives as long as the window and is found under it
    // by name.
    CloseGuard(QObject *parent, FrameClose close) : QObject(parent), m_close(close)
    {
        setObjectName(QLatin1String(kTrimmedMark));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The close is ignored first and the event is eaten, so the window's own closeEvent never
        // sees it. A close goes on only where the Cancels branch accepts it again; any other
        // window stays open.
        if (event->type() == QEvent::Close) {
            event->ignore();
            auto *dialog = qobject_cast<QDialog *>(watched);
            // Only a shown QDialog can be rejected. A non-dialog window, a hidden one, or any
            // window under Refused always keeps the close refused.
            if (m_close == FrameClose::Cancels && dialog && dialog->isVisible()) {
                // Accepted once "Anuluj" has closed the dialog, so that the
                // close goes on (a dialog deleted on close is deleted).
                const QPointer<QDialog> alive(dialog);
                dialog->reject();
                // If reject() left the dialog shown, the event stays ignored and the window stays
                // open.
                if (!alive || !alive->isVisible())
                    event->accept();
            }
            return true;
        }
        // QDialog turns Escape into reject(). Eating the key here stops that under Refused; under
        // Cancels Escape passes on and rejects as the button does.
        if (m_close == FrameClose::Refused && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    FrameClose m_close;
};

// Shows a modal window again as soon as it is minimised.
class ModalWindowKeeper : public QObject {
public:
    explicit ModalWindowKeeper(QObject *owner) : QObject(owner) { setObjectName(QLatin1String(kKeeperMark)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The keeper filters the whole application, so it sees every object's events; only
        // top-level modal widgets whose new state includes minimised are acted on.
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window->isModal() && (window->windowState() & Qt::WindowMinimized)) {
                // After the window system has finished minimising it; the
                // window manager then shows its owner again too.
                const QPoint place = window->pos();
                // The timer's context is the window, so the lambda is dropped if the window is
                // deleted first. The state is tested again because the window may already be
                // restored by then.
                QTimer::singleShot(0, window, [window, place] {
                    if (!(window->windowState() & Qt::WindowMinimized))
                        return;
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    // Puts the window back where it was when the minimised state arrived.
                    window->move(place);
                    window->raise();
                    window->activateWindow();
                });
            }
        }
        // The event always passes on; the keeper only reacts to it.
        return QObject::eventFilter(watched, event);
    }
};

// The widget's vertical logical DPI, else the primary screen's, else 96 when there is no screen.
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
    // Any flag other than -1 or 0 (1, say) changes nothing.
    if (!window || (flag != -1 && flag != 0))
        return;
    // Changing a window's flags in Qt hides it. The geometry is kept so the window can be put back
    // in place, and show() brings it back, even if it was hidden before.
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, flag == -1);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setGeometry(geometry);
    window->show();
}

void trimWindowMenu(QWidget *window, FrameClose close)
{
    if (!window || isWindowMenuTrimmed(window))
        return;
    // Setting the flags hides the window, so it is shown again only if it was visible.
    const bool wasVisible = window->isVisible();
    // CustomizeWindowHint makes the frame carry only the hints asked for: the title stays and the
    // minimise, maximise and close buttons go.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                           & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    // A close box is asked for only where it does something.
    window->setWindowFlag(Qt::WindowCloseButtonHint, close == FrameClose::Cancels);
    window->installEventFilter(new CloseGuard(window, close));
    if (wasVisible)
        window->show();
}

void keepModalWindowsShown(QObject *owner)
{
    // A keeper already under this owner means the filter is installed; a second one would only do
    // the same work twice. Deleting the owner deletes the keeper, and Qt drops a deleted filter by
    // itself.
    if (!owner || owner->findChild<QObject *>(QLatin1String(kKeeperMark), Qt::FindDirectChildrenOnly))
        return;
    QCoreApplication::instance()->installEventFilter(new ModalWindowKeeper(owner));
}

bool isWindowMenuTrimmed(const QWidget *window)
{
    return window && window->findChild<QObject *>(QLatin1String(kTrimmedMark), Qt::FindDirectChildrenOnly);
}

void nameToolbarButtons(QToolBar *toolbar)
{
    for (QAction *action : toolbar->actions()) {
        // Actions that have no widget on the toolbar are skipped.
        if (QWidget *button = toolbar->widgetForAction(action))
            button->setAccessibleName(action->toolTip());
    }
}

namespace {

// Return and Enter press a toolbar button as Space does.
class ReturnPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The keypad flag is masked off, so keypad Enter counts. Return with Ctrl, Shift or
            // Alt passes on untouched.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // A disabled button, or a watched object that is not a button, gets the key as
                // usual.
                if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isEnabled()) {
                    button->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void letKeyboardReachToolbar(QToolBar *toolbar)
{
    // One filter serves every button and is owned by the toolbar. Only the buttons present now get
    // it.
    auto *filter = new ReturnPressesButton(toolbar);
    for (QAction *action : toolbar->actions()) {
        if (auto *button = qobject_cast<QAbstractButton *>(toolbar->widgetForAction(action))) {
            // TabFocus lets Tab reach the button while a mouse click does not move the focus to
            // it.
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(filter);
        }
    }
}

void showShortcutInToolTip(QAction *action)
{
    const QKeySequence key = action->shortcut();
    // With tooltip "Zamknij" and shortcut Esc the result is "Zamknij (Esc)"; NativeText writes the
    // key as the platform spells it.
    if (!key.isEmpty())
        action->setToolTip(action->toolTip() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
}

int twipsToPixels(double twips, const QWidget *widget)
{
    // 1440 twips make an inch: 150 twips at 96 dpi give 150 * 96 / 1440 = 10 pixels. When
    // roundToInt32 gives no value, the result is 0.
    const auto px = common::text::roundToInt32(twips * logicalDpi(widget) / 1440.0);
    return px ? *px : 0;
}

// The inverse, left unrounded: 10 pixels at 96 dpi give 10 * 1440 / 96 = 150 twips.
double pixelsToTwips(double pixels, const QWidget *widget) { return pixels * 1440.0 / logicalDpi(widget); }

QPointF pixelsToTwips(QPointF pixels, const QWidget *widget)
{
    // Both axes use the same vertical DPI that logicalDpi returns.
    return {pixelsToTwips(pixels.x(), widget), pixelsToTwips(pixels.y(), widget)};
}

} // namespace common::chrome
