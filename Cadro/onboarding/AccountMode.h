#pragma once

#include <QObject>

namespace cadro::onboarding {

// Which form the onboarding account step shows. The enumeration sits in a gadget so that
// QML can compare with its names (AccountMode.SignIn).
struct AccountModes {
    Q_GADGET

public:
    enum class Mode { Create, SignIn };
    Q_ENUM(Mode)
};

using AccountMode = AccountModes::Mode;

} // namespace cadro::onboarding
