#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

// GoogleTest entry for tests of the tray icon and its menu, which are widgets. Built
// with CADRO_TEST_XCB it runs on Qt's xcb platform (the tray host needs X); otherwise on
// whatever QT_QPA_PLATFORM says (offscreen in the test run). Listing needs no display.
int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
#ifdef CADRO_TEST_XCB
    if (!listing)
        qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    if (listing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
