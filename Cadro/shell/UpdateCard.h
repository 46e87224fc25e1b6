#pragma once

#include "CadroCore/api/AppVersionPolicy.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::shell {

// Which gate a window shows; fixed for the life of that window.
enum class AppUpdateKind { Required, Recommended };

// The update gate's card as the view reads it whole: its texts and which actions it offers.
struct UpdateCard {
    Q_GADGET
    QML_VALUE_TYPE(updateCard)
    Q_PROPERTY(bool isRequired MEMBER isRequired CONSTANT FINAL)
    Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
    Q_PROPERTY(QString message MEMBER message CONSTANT FINAL)
    Q_PROPERTY(QString versionText MEMBER versionText CONSTANT FINAL)
    Q_PROPERTY(bool hasUpdateAddress READ hasUpdateAddress CONSTANT FINAL)
    Q_PROPERTY(bool showsSignOut MEMBER showsSignOut CONSTANT FINAL)

public:
    bool isRequired = false;
    QString title;
    QString message;
    // Empty: no version pill.
    QString versionText;
    // Empty: no "Update" button.
    QUrl updateAddress;
    bool showsSignOut = false;

    bool hasUpdateAddress() const { return !updateAddress.isEmpty(); }

    // The card of `kind` for the policy: the server's trimmed message or the default
    // text, the trimmed recommended version or else the minimum, the update address when
    // it is usable, and "Sign out" on a required gate while someone is signed in.
    static UpdateCard make(AppUpdateKind kind, const AppVersionPolicy &policy, bool isSignedIn);

    // The policy's update address, trimmed, only when it is an absolute https address
    // with a host: the server's text must not open a file, a script or another program.
    static std::optional<QUrl> usableUpdateAddress(const QString &text);

    bool operator==(const UpdateCard &) const = default;
};

} // namespace cadro::shell
