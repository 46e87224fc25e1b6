#include "Cadro/platform/GlobalHotKey.h"

#include "Cadro/platform/HeldKeys.h"
#include "Cadro/platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace cadro::platform {

static_assert(hotKeyModifiers == (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));

namespace {

// The process-wide state: actions by id, the live objects, which id a grabbed key code
// belongs to and which of those keys are held. Touched on the main thread only.
struct HotKeyTable {
    QHash<quint32, GlobalHotKey::Action> actions;
    QList<GlobalHotKey *> keys;
    QHash<quint8, quint32> idsByKeycode;
    HeldKeys held;
    // Lock keys whose state rides along in a key event's modifiers.
    quint16 lockModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
    // The first event code of the keyboard extension, which announces a new keyboard
    // (another layout) without the core protocol's mapping event.
    std::optional<quint8> xkbFirstEvent;
    bool xkbQueried = false;
    bool filterInstalled = false;
};

HotKeyTable &table()
{
    static HotKeyTable instance;
    return instance;
}

class HotKeyEventFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const quint8 type = event->response_type & 0x7f;
        switch (type) {
        case XCB_KEY_PRESS:
            return pressed(*static_cast<const xcb_key_press_event_t *>(message));
        case XCB_KEY_RELEASE: {
            const auto *release = static_cast<const xcb_key_release_event_t *>(message);
            if (table().idsByKeycode.contains(release->detail))
                table().held.released(release->detail, release->time);
            return false;
        }
        case XCB_MAPPING_NOTIFY:
            if (static_cast<const xcb_mapping_notify_event_t *>(message)->request != XCB_MAPPING_POINTER)
                GlobalHotKey::followKeyboardMapping();
            return false;
        default:
            // The keyboard extension's new-keyboard (0) and map (1) notices; the kind is
            // the byte after the event code.
            if (table().xkbFirstEvent && type == *table().xkbFirstEvent && event->pad0 <= 1)
                GlobalHotKey::followKeyboardMapping();
            return false;
        }
    }

private:
    static bool pressed(const xcb_key_press_event_t &press)
    {
        constexpr quint16 keyboardModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL
                                              | XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3
                                              | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
        const quint16 held = press.state & keyboardModifiers & ~table().lockModifiers;
        if (held != hotKeyModifiers)
            return false;
        const auto it = table().idsByKeycode.constFind(press.detail);
        if (it == table().idsByKeycode.constEnd())
            return false;
        // A held key repeats: only the press that starts the hold acts.
        if (table().held.pressed(press.detail, press.time))
            GlobalHotKey::dispatch(*it);
        // The press is ours, a repeat too: it never travels on.
        return true;
    }
};

void installFilter()
{
    if (table().filterInstalled || !QCoreApplication::instance())
        return;
    table().filterInstalled = true;
    // Lives for the rest of the process, like the table it serves.
    static auto *filter = new HotKeyEventFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

QList<quint8> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    QList<quint8> out;
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
    if (!codes)
        return out;
    for (xcb_keycode_t *code = codes; *code != XCB_NO_SYMBOL; ++code)
        if (!out.contains(*code))
            out.append(*code);
    std::free(codes);
    return out;
}

// The modifier bit that NumLock sets, from the server's modifier map; Mod2, where it
// usually is, when the map cannot be read.
quint16 numLockModifier(xcb_connection_t *connection, xcb_key_symbols_t *symbols)
{
    const QList<quint8> numLock = keycodesOf(symbols, XK_Num_Lock);
    auto *reply = xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!reply)
        return XCB_MOD_MASK_2;
    quint16 mask = 0;
    const xcb_keycode_t *map = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            if (map[modifier * perModifier + i] != 0 && numLock.contains(map[modifier * perModifier + i]))
                mask |= quint16(1u << modifier);
    std::free(reply);
    return mask;
}

// Whether the server has the keyboard extension, and its first event code; asked once.
void queryKeyboardExtension(xcb_connection_t *connection)
{
    if (table().xkbQueried)
        return;
    table().xkbQueried = true;
    static constexpr char name[] = "XKEYBOARD";
    auto *reply = xcb_query_extension_reply(connection, xcb_query_extension(connection, std::strlen(name), name),
                                            nullptr);
    if (reply && reply->present)
        table().xkbFirstEvent = reply->first_event;
    std::free(reply);
}

QList<quint16> lockVariants(quint16 lockModifiers)
{
    QList<quint16> variants{0};
    for (quint16 bit = 1; bit != 0 && bit <= lockModifiers; bit <<= 1)
        if (lockModifiers & bit) {
            const qsizetype count = variants.size();
            for (qsizetype i = 0; i < count; ++i)
                variants.append(variants[i] | bit);
        }
    return variants;
}

} // namespace

GlobalHotKey::GlobalHotKey(quint32 keysym, quint32 id, Action action) : m_keysym(keysym), m_id(id)
{
    table().actions.insert(id, std::move(action));
    table().keys.append(this);
    installFilter();
    m_registered = grab();
}

GlobalHotKey::~GlobalHotKey()
{
    table().keys.removeOne(this);
    if (m_registered)
        ungrab();
    table().actions.remove(m_id);
}

bool GlobalHotKey::grab()
{
    const auto x = X11Connection::current();
    if (!x)
        return false;
    queryKeyboardExtension(x->connection);
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(x->connection);
    if (!symbols)
        return false;
    m_keycodes = keycodesOf(symbols, m_keysym);
    m_lockModifiers = XCB_MOD_MASK_LOCK | numLockModifier(x->connection, symbols);
    table().lockModifiers = m_lockModifiers;
    xcb_key_symbols_free(symbols);
    if (m_keycodes.isEmpty())
        return false;

    // Every variant must be ours: a combination held by another client in any of them
    // would make the shortcut work only with some lock keys on.
    QList<xcb_void_cookie_t> requests;
    for (quint8 keycode : std::as_const(m_keycodes))
        for (quint16 variant : lockVariants(m_lockModifiers))
            requests.append(xcb_grab_key_checked(x->connection, 1, x->root, hotKeyModifiers | variant, keycode,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool granted = true;
    for (const xcb_void_cookie_t &request : std::as_const(requests))
        if (xcb_generic_error_t *error = xcb_request_check(x->connection, request)) {
            granted = false;
            std::free(error);
        }
    if (!granted) {
        ungrab();
        return false;
    }
    for (quint8 keycode : std::as_const(m_keycodes))
        table().idsByKeycode.insert(keycode, m_id);
    return true;
}

void GlobalHotKey::follow()
{
    const auto x = X11Connection::current();
    if (!x)
        return;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(x->connection);
    if (!symbols)
        return;
    const QList<quint8> keycodes = keycodesOf(symbols, m_keysym);
    const quint16 lockModifiers = XCB_MOD_MASK_LOCK | numLockModifier(x->connection, symbols);
    xcb_key_symbols_free(symbols);
    // Most mapping changes (a scratch key remapped to type one character) leave this key
    // where it was.
    if (m_registered && keycodes == m_keycodes && lockModifiers == m_lockModifiers)
        return;
    // Released on the codes and lock variants grabbed before; a code that now means
    // another key is held by nobody.
    ungrab();
    for (quint8 keycode : std::as_const(m_keycodes))
        if (!keycodes.contains(keycode))
            table().held.forget(keycode);
    m_registered = grab();
}

void GlobalHotKey::forgetHeldKeys()
{
    table().held.forgetAll();
}

void GlobalHotKey::followKeyboardMapping()
{
    // A copy: an object is never destroyed here, but the list is the table's.
    const QList<GlobalHotKey *> keys = table().keys;
    for (GlobalHotKey *key : keys)
        key->follow();
}

void GlobalHotKey::ungrab()
{
    for (quint8 keycode : std::as_const(m_keycodes)) {
        const auto it = table().idsByKeycode.constFind(keycode);
        if (it != table().idsByKeycode.constEnd() && *it == m_id)
            table().idsByKeycode.remove(keycode);
    }
    // Without Qt's connection (the application is going away) the grabs end with it.
    const auto x = X11Connection::current();
    if (!x)
        return;
    // Releasing a combination this client does not hold changes nothing, so every variant
    // is released, also after a partly failed grab.
    for (quint8 keycode : std::as_const(m_keycodes))
        for (quint16 variant : lockVariants(m_lockModifiers))
            xcb_ungrab_key(x->connection, keycode, x->root, hotKeyModifiers | variant);
    xcb_flush(x->connection);
}

void GlobalHotKey::dispatch(quint32 id)
{
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "GlobalHotKey::dispatch", "hot keys are dispatched on the main thread only");
    const auto it = table().actions.constFind(id);
    if (it == table().actions.constEnd() || !*it)
        return;
    // A copy: the action may destroy its own hot key, which removes the table's entry.
    const Action action = *it;
    action();
}

} // namespace cadro::platform
