// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs with a QApplication on the offscreen platform, so
// engine tests can measure text and window tests can show widgets without a
// display.
#include "common/records/files.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Before any thread or file: a write cut short by a signal leaves no temporary.
    common::records::installWriteGuards();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
