/*
 * Turns each request for an alert into a map of QML properties, opens one alert window with it
 * through runAlertWindow and converts the AlertReply into the answer its caller expects. The
 * public methods share one path: propertiesOf fills the common keys, each method adds its own, and
 * present hands the map over together with a callback for the new window. That callback first lets
 * the caller connect to the window, then emits shown.
 */
#include "Cadro/toolkit/WindowAlerts.h"

#include "Cadro/toolkit/DeleteGuard.h"
#include "Cadro/toolkit/AlertAnswer.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace cadro::toolkit {

namespace {

const QUrl kAlertWindow(QStringLiteral("qrc:/qt/qml/Cadro/Toolkit/AlertWindow.qml"));

QVariantMap propertiesOf(const Alert &alert)
{
    return {{QStringLiteral("message"), alert.message},
            {QStringLiteral("informative"), alert.informative},
            {QStringLiteral("firstTitle"), alert.firstButton},
            {QStringLiteral("secondTitle"), alert.secondButton},
            {QStringLiteral("critical"), alert.style == Alert::Style::Critical}};
}

// Every edit of the field goes to the guard, and the first button follows the guard.
void attachGuard(QQuickWindow *window, QPointer<DeleteGuard> guard)
{
    // The window exposes its answer object as a QML property. If that property is missing or of
    // another type the cast gives null, and then, as with a null guard, nothing is connected.
    auto *answer = window->property("answer").value<AlertAnswer *>();
    if (!answer || !guard)
        return;
    // With the guard as context object the connection ends when either side is destroyed, so the
    // raw `answer` pointer is not used after its object is gone.
    QObject::connect(answer, &AlertAnswer::textChanged, guard, [guard, answer] {
        guard->textDidChange(answer->text());
    });
    QObject::connect(guard, &DeleteGuard::enabledChanged, window, [guard, window] {
        window->setProperty("firstEnabled", guard->isEnabled());
    });
    // enabledChanged reports later changes only, so the guard's present state is copied once by
    // hand; otherwise a guard that is already enabled would leave the button at the false set by
    // runWithField.
    window->setProperty("firstEnabled", guard->isEnabled());
}

} // namespace

WindowAlerts::WindowAlerts(QQmlEngine *engine, QWindow *owner, QObject *parent)
    : QObject(parent), m_engine(engine), m_owner(owner)
{
}

// Shows the alert window; `attach` (optional) connects to it before the answer comes.
QCoro::Task<AlertReply> WindowAlerts::present(QVariantMap properties,
                                                         std::function<void(QQuickWindow *)> attach)
{
    // Called before the first wait, while `this` is certainly alive.
    std::function<void(QQuickWindow *)> announce = [this, attach = std::move(attach)](QQuickWindow *window) {
        // Connecting comes before the signal, so a listener that types an answer as soon as it
        // receives shown already finds the guard wired.
        if (attach)
            attach(window);
        emit shown(window);
    };
    return runAlertWindow(m_engine, m_owner, kAlertWindow, std::move(properties), std::move(announce));
}

// The alert is taken by value so that it lives in the coroutine frame. After the wait only the
// local reply is read, not a member.
QCoro::Task<bool> WindowAlerts::run(Alert alert)
{
    auto running = present(propertiesOf(alert));
    const AlertReply reply = co_await std::move(running);
    co_return reply.confirmed;
}

QCoro::Task<TypedAnswer> WindowAlerts::runWithField(Alert alert, QString placeholder, DeleteGuard *guard)
{
    QVariantMap properties = propertiesOf(alert);
    properties.insert(QStringLiteral("hasField"), true);
    properties.insert(QStringLiteral("placeholder"), placeholder);
    // The first button starts disabled and stays so until attachGuard copies the guard's state to
    // the window.
    properties.insert(QStringLiteral("firstEnabled"), false);
    std::function<void(QQuickWindow *)> attach = [guard = QPointer<DeleteGuard>(guard)](QQuickWindow *window) {
        attachGuard(window, guard);
    };
    auto running = present(std::move(properties), std::move(attach));
    const AlertReply reply = co_await std::move(running);
    co_return TypedAnswer{reply.confirmed, reply.text};
}

QCoro::Task<CheckedAnswer> WindowAlerts::runWithCheckBox(Alert alert, QString checkBoxTitle)
{
    QVariantMap properties = propertiesOf(alert);
    properties.insert(QStringLiteral("checkBoxTitle"), checkBoxTitle);
    auto running = present(std::move(properties));
    const AlertReply reply = co_await std::move(running);
    co_return CheckedAnswer{reply.confirmed, reply.checked};
}

// Differs from runWithField in the `secure` key and in having no guard: firstEnabled is not set
// here, and no text is forwarded while the user types.
QCoro::Task<TypedAnswer> WindowAlerts::runWithSecret(Alert alert, QString placeholder)
{
    QVariantMap properties = propertiesOf(alert);
    properties.insert(QStringLiteral("hasField"), true);
    properties.insert(QStringLiteral("secure"), true);
    properties.insert(QStringLiteral("placeholder"), placeholder);
    auto running = present(std::move(properties));
    const AlertReply reply = co_await std::move(running);
    co_return TypedAnswer{reply.confirmed, reply.text};
}

} // namespace cadro::toolkit
