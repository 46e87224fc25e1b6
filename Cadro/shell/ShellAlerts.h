#pragma once

#include <QCoroTask>
#include <QString>

namespace cadro::shell {

class DeleteGuard;

// One modal alert of the desktop shell: a message, an informative text and up to two
// buttons. A critical alert asks about something that cannot be undone.
struct ShellAlert {
    enum class Style { Informational, Critical };

    Style style = Style::Informational;
    QString message;
    QString informative;
    QString firstButton = QStringLiteral("OK");
    QString secondButton; // empty: a single button

    // An alert that tells something, with "OK".
    static ShellAlert notice(QString message, QString informative)
    {
        return ShellAlert{Style::Informational, std::move(message), std::move(informative), QStringLiteral("OK"), {}};
    }
    // A question answered by its first button or its second.
    static ShellAlert question(Style style, QString message, QString informative, QString firstButton,
                               QString secondButton)
    {
        return ShellAlert{style, std::move(message), std::move(informative), std::move(firstButton),
                          std::move(secondButton)};
    }

    bool operator==(const ShellAlert &) const = default;
};

// How a typed-confirmation alert was closed, and what its field held then.
struct TypedAnswer {
    bool firstButton = false;
    QString text;
};

// How an alert with a check box was closed, and whether the box was ticked then.
struct CheckedAnswer {
    bool firstButton = false;
    bool checked = false;
};

// The modal alerts of the desktop shell. Each first brings the application forward, then
// waits on the main thread until the user answers. Tests substitute a scripted double.
class ShellAlerts {
public:
    virtual ~ShellAlerts() = default;

    // True when the alert was closed with its first button; any other way out is false.
    virtual QCoro::Task<bool> run(ShellAlert alert) = 0;
    // The alert with a plain text field below its texts, showing `placeholder` while
    // empty and focused when shown. The first button starts disabled; every edit of the
    // field goes to `guard`, which enables it. `guard` outlives the call.
    virtual QCoro::Task<TypedAnswer> runWithField(ShellAlert alert, QString placeholder, DeleteGuard *guard) = 0;
    // The alert with a check box titled `checkBoxTitle` below its texts, unticked when
    // shown ("Don't show this again"). An implementation without a check box shows the
    // plain alert: the box then counts as never ticked.
    virtual QCoro::Task<CheckedAnswer> runWithCheckBox(ShellAlert alert, QString checkBoxTitle)
    {
        Q_UNUSED(checkBoxTitle);
        const bool first = co_await run(std::move(alert));
        co_return CheckedAnswer{first, false};
    }
    // The alert with a password field (what is typed is never shown), focused when shown;
    // both buttons are enabled. The text comes back exactly as typed. Alerts that cannot
    // ask for a password decline: the answer is as if "Cancel" was chosen.
    virtual QCoro::Task<TypedAnswer> runWithSecret(ShellAlert alert, QString placeholder)
    {
        Q_UNUSED(alert);
        Q_UNUSED(placeholder);
        co_return TypedAnswer{};
    }
};

} // namespace cadro::shell
