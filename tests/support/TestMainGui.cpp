#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/support/TestGroups.h"

// GoogleTest entry for tests that need QtGui. scripts/test.sh exports
// QT_QPA_PLATFORM=offscreen so that listing the tests never needs a display.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cadro::test::applyTestGroupFilter();
    return RUN_ALL_TESTS();
}
