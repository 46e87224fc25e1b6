#include "Cadro/live/GlobalHotKeyService.h"

#include "Cadro/platform/GlobalHotKey.h"

#include <QGuiApplication>

namespace cadro::live {
namespace {

class GlobalHotKeyGrab final : public HotKeyGrab {
public:
    GlobalHotKeyGrab(quint32 keysym, quint32 id, std::function<void()> action) : m_key(keysym, id, std::move(action))
    {
    }

private:
    platform::GlobalHotKey m_key;
};

// Without a GUI application there is no display to grab on (and the X11 layer reads the
// application as a GUI one): such a grab holds nothing.
class NoGrab final : public HotKeyGrab {};

} // namespace

std::unique_ptr<HotKeyGrab> GlobalHotKeyService::grab(quint32 keysym, quint32 id, std::function<void()> action)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::make_unique<NoGrab>();
    return std::make_unique<GlobalHotKeyGrab>(keysym, id, std::move(action));
}

} // namespace cadro::live
