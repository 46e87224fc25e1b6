#pragma once

#include <QObject>

namespace cadro::onboarding {

// Which form the onboarding account step shows. The enumeration sits in a gadget so that
// QML can compare with its names (DesktopAccountMode.SignIn).
struct DesktopAccountModes {
    Q_GADGET

public:
    enum class Mode { Create, SignIn };
    Q_ENUM(Mode)
};

using DesktopAccountMode = DesktopAccountModes::Mode;

} // namespace cadro::onboarding
