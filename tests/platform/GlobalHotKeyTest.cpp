#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/platform/X11Connection.h"
#include "tests/support/Wait.h"

#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

using cadro::platform::GlobalHotKey;
using cadro::platform::hotKeyModifiers;

namespace {

// Types keys as a user would, through the X server (XTEST).
void press(const QString &keys)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}), 0) << keys.toStdString();
}

bool waitFor(const int &count, int expected)
{
    return cadro::test::waitUntil([&] { return count >= expected; }) && count == expected;
}

// A second X client, as another application holding shortcuts.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    // Whether grabbing Control+Shift and the key (no lock keys on) is granted.
    bool grab(xcb_keysym_t keysym)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const auto cookie = xcb_grab_key_checked(m_connection, 1, m_root, hotKeyModifiers, codes[0],
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        std::free(codes);
        xcb_key_symbols_free(symbols);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return error == nullptr;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
};

class GlobalHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cadro::platform::X11Connection::current())
            GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
    }
};

} // namespace

TEST_F(GlobalHotKeyTest, ControlShiftAndTheKeyRunTheActionWhateverTheLockKeys)
{
    int toggles = 0;
    GlobalHotKey toggle(XK_w, 1, [&] { ++toggles; });
    ASSERT_TRUE(toggle.isRegistered());

    // Near misses first: the X server delivers in order, so once the real one has arrived
    // they would have been seen.
    press(QStringLiteral("shift+w"));
    press(QStringLiteral("ctrl+w"));
    press(QStringLiteral("ctrl+alt+shift+w"));
    press(QStringLiteral("ctrl+shift+w"));
    EXPECT_TRUE(waitFor(toggles, 1));

    for (const char *lock : {"Caps_Lock", "Num_Lock"}) {
        SCOPED_TRACE(lock);
        press(QString::fromLatin1(lock));
        press(QStringLiteral("ctrl+shift+w"));
        press(QString::fromLatin1(lock));
        EXPECT_TRUE(waitFor(toggles, toggles + 1)) << toggles;
    }
    press(QStringLiteral("Caps_Lock"));
    press(QStringLiteral("Num_Lock"));
    press(QStringLiteral("ctrl+shift+w"));
    press(QStringLiteral("Num_Lock"));
    press(QStringLiteral("Caps_Lock"));
    EXPECT_TRUE(waitFor(toggles, 4));
}

TEST_F(GlobalHotKeyTest, ACombinationHeldByAnotherApplicationIsNotRegisteredAndStaysWithIt)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(XK_e));
    int ends = 0, toggles = 0;
    {
        GlobalHotKey end(XK_e, 4, [&] { ++ends; });
        EXPECT_FALSE(end.isRegistered());
        GlobalHotKey toggle(XK_w, 1, [&] { ++toggles; });
        press(QStringLiteral("ctrl+shift+e"));
        press(QStringLiteral("ctrl+shift+w"));
        EXPECT_TRUE(waitFor(toggles, 1));
        EXPECT_EQ(ends, 0);
        // The action stays in the table until the object goes.
        GlobalHotKey::dispatch(4);
        EXPECT_EQ(ends, 1);
    }
    GlobalHotKey::dispatch(4);
    EXPECT_EQ(ends, 1);
}

TEST_F(GlobalHotKeyTest, DestroyingTheObjectReleasesTheCombinationForOthers)
{
    auto pin = std::make_unique<GlobalHotKey>(XK_p, 3, [] {});
    ASSERT_TRUE(pin->isRegistered());
    OtherClient other;
    EXPECT_FALSE(other.grab(XK_p));
    pin.reset();
    EXPECT_TRUE(other.grab(XK_p));
}

// The table alone: no X server needed.
TEST(GlobalHotKeyTable, ASecondObjectWithTheSameIdReplacesTheActionAndEitherReleaseRemovesIt)
{
    int first = 0, second = 0;
    auto a = std::make_unique<GlobalHotKey>(XK_space, 2, [&] { ++first; });
    {
        GlobalHotKey b(XK_space, 2, [&] { ++second; });
        GlobalHotKey::dispatch(2);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
    GlobalHotKey::dispatch(2);
    EXPECT_EQ(first + second, 1);
    a.reset();
    GlobalHotKey::dispatch(0); // an id no registration uses
}

TEST(GlobalHotKeyTable, AnActionMayDestroyItsOwnHotKey)
{
    std::unique_ptr<GlobalHotKey> self;
    int runs = 0;
    self = std::make_unique<GlobalHotKey>(XK_e, 4, [&] {
        self.reset();
        ++runs;
    });
    GlobalHotKey::dispatch(4);
    GlobalHotKey::dispatch(4);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(self, nullptr);
}
