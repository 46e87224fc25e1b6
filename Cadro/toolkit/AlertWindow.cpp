#include "Cadro/toolkit/AlertWindow.h"

#include "Cadro/toolkit/AlertAnswer.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QCoroSignal>

#include <memory>

namespace cadro::toolkit {

QCoro::Task<AlertReply> runAlertWindow(QPointer<QQmlEngine> engine, QPointer<QWindow> owner, QUrl url,
                                       QVariantMap properties, std::function<void(QQuickWindow *)> shown)
{
    if (!engine)
        co_return AlertReply{};

    QQmlComponent component(engine, url);
    auto answer = std::make_unique<AlertAnswer>();
    properties.insert(QStringLiteral("answer"), QVariant::fromValue(answer.get()));
    std::unique_ptr<QObject> created(component.createWithInitialProperties(properties));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    // A dialog that cannot be built cannot be confirmed.
    if (!window)
        co_return AlertReply{};

    if (owner) {
        window->setTransientParent(owner);
        const QRect area = owner->geometry();
        window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    // The window that had the keyboard gets it back once the question is answered.
    const QPointer<QWindow> hadKeyboard = QGuiApplication::focusWindow();
    // Shown on top (the window stays on top) and activated, so that Return and Escape
    // reach it even while another application was in front.
    window->show();
    window->requestActivate();
    if (shown)
        shown(window);

    // The window and the answer belong to this frame: nothing outside it is touched after
    // the wait, so the caller may be gone by then.
    const bool confirmed = co_await qCoro(answer.get(), &AlertAnswer::answered);
    window->hide();
    if (hadKeyboard && hadKeyboard != window && hadKeyboard->isVisible())
        hadKeyboard->requestActivate();
    co_return AlertReply{confirmed, answer->text(), answer->isChecked()};
}

} // namespace cadro::toolkit
