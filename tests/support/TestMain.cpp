#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/support/TestGroups.h"

// GoogleTest entry for tests that need an event loop but no display.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cadro::test::applyTestGroupFilter();
    return RUN_ALL_TESTS();
}
