// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt looks for its runtime folder while it starts a platform and says on
// stderr "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ..." when the
// environment names none (a cron job, a container, a plain ssh session). The
// command-line tools print only their own messages, so that one notice is
// dropped; every other message goes to Qt's handler as before.
#include <QString>
#include <QtGlobal>

namespace common::cli {

namespace detail {

inline QtMessageHandler &handlerBefore()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void dropRuntimeDirNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (QtMessageHandler before = handlerBefore())
        before(type, context, message);
}

} // namespace detail

// Call before the application object is made.
inline void dropRuntimeDirNotice()
{
    if (detail::handlerBefore() == nullptr)
        detail::handlerBefore() = qInstallMessageHandler(detail::dropRuntimeDirNotice);
}

} // namespace common::cli
