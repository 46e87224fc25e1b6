#include "Cadro/toolkit/WindowConfirmAlert.h"

#include "Cadro/toolkit/AlertAnswer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QCoroSignal>

#include <memory>

namespace cadro::toolkit {

WindowConfirmAlert::WindowConfirmAlert(QQmlEngine *engine, QWindow *owner, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_owner(owner)
{
}

QCoro::Task<bool> WindowConfirmAlert::confirm(QString message, QString detail, QString confirmTitle)
{
    if (!m_engine)
        co_return false;

    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Toolkit/ConfirmAlertWindow.qml")));
    auto answer = std::make_unique<AlertAnswer>();
    std::unique_ptr<QObject> created(component.createWithInitialProperties({
        {QStringLiteral("message"), message},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("confirmTitle"), confirmTitle},
        {QStringLiteral("answer"), QVariant::fromValue(answer.get())},
    }));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    // A dialog that cannot be built cannot be confirmed.
    if (!window)
        co_return false;

    if (m_owner) {
        window->setTransientParent(m_owner);
        const QRect area = m_owner->geometry();
        window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    // Shown on top (the window stays on top) and activated, so that Return and Escape
    // reach it even while another application was in front.
    window->show();
    window->requestActivate();
    emit shown(window);

    // The window and the answer belong to this frame, not to `this`: nothing on `this` is
    // touched after the wait.
    const bool confirmed = co_await qCoro(answer.get(), &AlertAnswer::answered);
    window->hide();
    co_return confirmed;
}

} // namespace cadro::toolkit
