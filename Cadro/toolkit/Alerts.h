#pragma once

#include <QCoroTask>
#include <QString>

namespace cadro::toolkit {

class DeleteGuard;

// One modal alert of the application: a message, an informative text and up to two
// buttons. A critical alert asks about something that cannot be undone.
struct Alert {
    enum class Style { Informational, Critical };

    Style style = Style::Informational;
    QString message;
    QString informative;
    QString firstButton = QStringLiteral("OK");
    QString secondButton; // empty: a single button

    // An alert that tells something, with "OK".
    static Alert notice(QString message, QString informative)
    {
        return Alert{Style::Informational, std::move(message), std::move(informative), QStringLiteral("OK"), {}};
    }
    // A question answered by its first button or its second.
    static Alert question(Style style, QString message, QString informative, QString firstButton,
                               QString secondButton)
    {
        return Alert{style, std::move(message), std::move(informative), std::move(firstButton),
                          std::move(secondButton)};
    }

    bool operator==(const Alert &) const = default;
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

// The modal alerts of the application: the one way a controller asks the user something.
// Each first brings the application forward, then waits on the main thread until the user
// answers. Tests substitute a scripted double.
class Alerts {
public:
    virtual ~Alerts() = default;

    // True when the alert was closed with its first button; any other way out is false.
    virtual QCoro::Task<bool> run(Alert alert) = 0;
    // The alert with a plain text field below its texts, showing `placeholder` while
    // empty and focused when shown. The first button starts disabled; every edit of the
    // field goes to `guard`, which enables it. `guard` outlives the call.
    virtual QCoro::Task<TypedAnswer> runWithField(Alert alert, QString placeholder, DeleteGuard *guard) = 0;
    // The alert with a check box titled `checkBoxTitle` below its texts, unticked when
    // shown ("Don't show this again"). An implementation without a check box shows the
    // plain alert: the box then counts as never ticked.
    virtual QCoro::Task<CheckedAnswer> runWithCheckBox(Alert alert, QString checkBoxTitle)
    {
        Q_UNUSED(checkBoxTitle);
        const bool first = co_await run(std::move(alert));
        co_return CheckedAnswer{first, false};
    }
    // The alert with a password field (what is typed is never shown), focused when shown;
    // both buttons are enabled. The text comes back exactly as typed. Alerts that cannot
    // ask for a password decline: the answer is as if "Cancel" was chosen.
    virtual QCoro::Task<TypedAnswer> runWithSecret(Alert alert, QString placeholder)
    {
        Q_UNUSED(alert);
        Q_UNUSED(placeholder);
        co_return TypedAnswer{};
    }
};

} // namespace cadro::toolkit
