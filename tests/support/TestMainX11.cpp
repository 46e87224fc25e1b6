#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/support/TestGroups.h"

#include <cstring>

// GoogleTest entry for tests that talk to the X server: Qt's xcb platform, whatever
// QT_QPA_PLATFORM says for the rest of the run. Listing the tests needs no display.
int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (!listing)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cadro::test::applyTestGroupFilter();
    return RUN_ALL_TESTS();
}
