/*
 * Asks a single yes-or-no question in its own window: the three texts become QML properties,
 * runAlertWindow shows them, and the reply is reduced to its confirmed flag.
 */
#include "Cadro/toolkit/WindowConfirmAlert.h"

#include "Cadro/toolkit/AlertWindow.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace cadro::toolkit {

WindowConfirmAlert::WindowConfirmAlert(QQmlEngine *engine, QWindow *owner, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_owner(owner)
{
}

QCoro::Task<bool> WindowConfirmAlert::confirm(QString message, QString detail, QString confirmTitle)
{
    QVariantMap properties{{QStringLiteral("message"), message},
                           {QStringLiteral("detail"), detail},
                           {QStringLiteral("confirmTitle"), confirmTitle}};
    // Called before the first wait, while `this` is certainly alive.
    std::function<void(QQuickWindow *)> announce = [this](QQuickWindow *window) { emit shown(window); };
    // The callback that emits shown is passed in with the request, so listeners hear of the window
    // while the answer is still pending. After the wait only the local reply is read, not a
    // member.
    auto running = runAlertWindow(m_engine, m_owner, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Toolkit/ConfirmAlertWindow.qml")),
                                  std::move(properties), std::move(announce));
    const AlertReply reply = co_await std::move(running);
    co_return reply.confirmed;
}

} // namespace cadro::toolkit
