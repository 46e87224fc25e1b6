#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/support/TestGroups.h"

#include <cstring>

// The end-to-end test's entry: Qt's xcb platform, and the accessibility bridge on from
// the start, so that the driver finds the application's controls over AT-SPI without
// a screen reader having asked for them. Listing the tests needs no display.
int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (!listing) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cadro::test::applyTestGroupFilter();
    return RUN_ALL_TESTS();
}
