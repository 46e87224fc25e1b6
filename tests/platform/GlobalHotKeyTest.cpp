#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/platform/X11Connection.h"
#include "tests/support/Wait.h"
#include "tests/support/X11Keys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>


using cadro::platform::GlobalHotKey;
using cadro::platform::hotKeyModifiers;
using cadro::test::KeyWatcher;
using cadro::test::qtDisplay;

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
        const xcb_keycode_t code = keycodeOf(keysym);
        return code != 0 && grabCode(code);
    }

    // Whether some client other than this one holds Control+Shift on the key code; asks
    // by grabbing it, and lets go again at once.
    bool isTaken(xcb_keycode_t code)
    {
        if (!grabCode(code))
            return true;
        xcb_ungrab_key(m_connection, code, m_root, hotKeyModifiers);
        xcb_flush(m_connection);
        return false;
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return code;
    }

    // The server's keyboard mapping of one key code (its keysyms, per code as many as the
    // server keeps), and a change of it, which every client hears of.
    QList<xcb_keysym_t> symbolsOf(xcb_keycode_t code)
    {
        auto *reply = xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, code, 1),
                                                     nullptr);
        QList<xcb_keysym_t> out;
        if (!reply)
            return out;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
        out = QList<xcb_keysym_t>(syms, syms + reply->keysyms_per_keycode);
        std::free(reply);
        return out;
    }
    void setSymbols(xcb_keycode_t code, const QList<xcb_keysym_t> &symbols)
    {
        xcb_change_keyboard_mapping(m_connection, 1, code, quint8(symbols.size()), symbols.constData());
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    // A key code that carries no keysym, or 0.
    xcb_keycode_t unusedKeycode()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        for (int code = setup->max_keycode; code >= setup->min_keycode; --code) {
            const QList<xcb_keysym_t> symbols = symbolsOf(xcb_keycode_t(code));
            if (!symbols.isEmpty() && std::all_of(symbols.begin(), symbols.end(), [](xcb_keysym_t s) { return s == 0; }))
                return xcb_keycode_t(code);
        }
        return 0;
    }

private:
    bool grabCode(xcb_keycode_t code)
    {
        const auto cookie = xcb_grab_key_checked(m_connection, 1, m_root, hotKeyModifiers, code, XCB_GRAB_MODE_ASYNC,
                                                 XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return error == nullptr;
    }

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

// The X server repeats a held key about 25 times a second after two thirds of one; it
// tells a client of each repeat as a release and a press with the same time, or, when
// the client asks for detectable auto-repeat, as a press alone.
TEST_F(GlobalHotKeyTest, AHeldShortcutActsOnceHoweverTheServerRepeatsIt)
{
    Display *display = qtDisplay();
    ASSERT_NE(display, nullptr);
    // Qt's connection is left as Qt made it.
    const auto restore = qScopeGuard([display] {
        int supported = 0;
        XkbSetDetectableAutoRepeat(display, 0, &supported);
        XSync(display, 0);
    });
    OtherClient other;
    const xcb_keycode_t e = other.keycodeOf(XK_e);
    struct Case {
        const char *name;
        bool detectable;
    };
    for (const Case &c : {Case{"release and press pairs", false}, Case{"presses alone", true}}) {
        SCOPED_TRACE(c.name);
        int supported = 0;
        XkbSetDetectableAutoRepeat(display, c.detectable ? 1 : 0, &supported);
        XSync(display, 0);
        ASSERT_TRUE(supported);

        int ends = 0;
        GlobalHotKey end(XK_e, 4, [&] { ++ends; });
        ASSERT_TRUE(end.isRegistered());
        KeyWatcher watcher(e);
        ASSERT_TRUE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl+shift+e")}) == 0);
        // Held until the server has repeated it twice.
        const bool repeated = cadro::test::waitUntil([&] { return watcher.presses >= 3; });
        ASSERT_TRUE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl+shift+e")}) == 0);
        ASSERT_TRUE(repeated) << watcher.presses;
        ASSERT_TRUE(cadro::test::waitUntil([&] { return watcher.releases >= (c.detectable ? 1 : watcher.presses); }));
        EXPECT_EQ(ends, 1);
        // Let go and pressed again, it acts again.
        press(QStringLiteral("ctrl+shift+e"));
        EXPECT_TRUE(waitFor(ends, 2));
    }
}

// Another layout, or a key remapped (xmodmap): the shortcut goes where its key went.
TEST_F(GlobalHotKeyTest, TheShortcutFollowsItsKeyToAnotherCode)
{
    OtherClient other;
    const xcb_keycode_t usual = other.keycodeOf(XK_w), spare = other.unusedKeycode();
    ASSERT_NE(usual, 0);
    ASSERT_NE(spare, 0);
    const QList<xcb_keysym_t> usualSymbols = other.symbolsOf(usual), spareSymbols = other.symbolsOf(spare);
    // The server's mapping outlives the test: it is put back whatever happens.
    const auto restore = qScopeGuard([&] {
        other.setSymbols(usual, usualSymbols);
        other.setSymbols(spare, spareSymbols);
    });
    int toggles = 0;
    GlobalHotKey toggle(XK_w, 1, [&] { ++toggles; });
    ASSERT_TRUE(toggle.isRegistered());
    ASSERT_TRUE(other.isTaken(usual));

    // W moves to the spare code, and its old code carries nothing.
    other.setSymbols(spare, usualSymbols);
    other.setSymbols(usual, spareSymbols);
    EXPECT_TRUE(cadro::test::waitUntil([&] { return other.isTaken(spare) && !other.isTaken(usual); }));
    press(QStringLiteral("ctrl+shift+w"));
    EXPECT_TRUE(waitFor(toggles, 1));

    // And back.
    other.setSymbols(usual, usualSymbols);
    other.setSymbols(spare, spareSymbols);
    EXPECT_TRUE(cadro::test::waitUntil([&] { return other.isTaken(usual) && !other.isTaken(spare); }));
    press(QStringLiteral("ctrl+shift+w"));
    EXPECT_TRUE(waitFor(toggles, 2));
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
