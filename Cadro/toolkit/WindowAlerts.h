#pragma once

#include "Cadro/toolkit/Alerts.h"
#include "Cadro/toolkit/AlertWindow.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

#include <functional>

class QQmlEngine;
class QQuickWindow;

namespace cadro::toolkit {

// The alerts as windows of their own (the toolkit's AlertWindow.qml): in front of
// every other window, modal for the application, Return answers with the first button
// while it is enabled, Escape and closing the window do not. A critical alert shows the
// warning symbol and a red first button.
class WindowAlerts : public QObject, public Alerts {
    Q_OBJECT

public:
    // `engine` must import the toolkit module; `owner` (optional) is the window the alerts
    // belong to: they take its appearance and are centred on it.
    explicit WindowAlerts(QQmlEngine *engine, QWindow *owner = nullptr, QObject *parent = nullptr);

    QCoro::Task<bool> run(Alert alert) override;
    QCoro::Task<TypedAnswer> runWithField(Alert alert, QString placeholder, DeleteGuard *guard) override;
    QCoro::Task<CheckedAnswer> runWithCheckBox(Alert alert, QString checkBoxTitle) override;
    QCoro::Task<TypedAnswer> runWithSecret(Alert alert, QString placeholder) override;

signals:
    // An alert window is on screen, waiting for an answer.
    void shown(QQuickWindow *window);

private:
    QCoro::Task<AlertReply> present(QVariantMap properties, std::function<void(QQuickWindow *)> attach = {});

    QPointer<QQmlEngine> m_engine;
    QPointer<QWindow> m_owner;
};

} // namespace cadro::toolkit
