#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// What the permissions step knows of one permission. The enumeration sits in a gadget so
// that QML can compare with its names (PermissionStatus.Granted).
struct PermissionStatuses {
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

using PermissionStatus = PermissionStatuses::Status;

// The three permissions of the step, in the order the step shows them.
struct PermissionKinds {
    Q_GADGET

public:
    enum class Kind { Microphone, SystemAudio, Notifications };
    Q_ENUM(Kind)
};

using PermissionKind = PermissionKinds::Kind;

namespace qml {

// Registered as namespaces: a gadget's name would have to be a lower-case value type.
namespace PermissionStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::PermissionStatuses)
QML_NAMED_ELEMENT(PermissionStatus)
} // namespace PermissionStatusForeign

namespace PermissionKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::onboarding::PermissionKinds)
QML_NAMED_ELEMENT(PermissionKind)
} // namespace PermissionKindForeign

} // namespace qml

} // namespace cadro::onboarding
