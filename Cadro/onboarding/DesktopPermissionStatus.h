#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// What the permissions step knows of one permission. The enumeration sits in a gadget so
// that QML can compare with its names (DesktopPermissionStatus.Granted).
struct DesktopPermissionStatuses {
    Q_GADGET

public:
    enum class Status {
        NotDetermined, // not asked yet, or no answer the model can use
        Granted,
        Denied,
        Requested, // asked at least once, outcome unreadable (system audio only)
    };
    Q_ENUM(Status)
};

using DesktopPermissionStatus = DesktopPermissionStatuses::Status;

// The three permissions of the step, in the order the step shows them.
struct DesktopPermissionKinds {
    Q_GADGET

public:
    enum class Kind { Microphone, SystemAudio, Notifications };
    Q_ENUM(Kind)
};

using DesktopPermissionKind = DesktopPermissionKinds::Kind;

namespace qml {

// Registered as namespaces: a gadget's name would have to be a lower-case value type.
namespace DesktopPermissionStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::DesktopPermissionStatuses)
QML_NAMED_ELEMENT(DesktopPermissionStatus)
} // namespace DesktopPermissionStatusForeign

namespace DesktopPermissionKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::DesktopPermissionKinds)
QML_NAMED_ELEMENT(DesktopPermissionKind)
} // namespace DesktopPermissionKindForeign

} // namespace qml

} // namespace cadro::onboarding
