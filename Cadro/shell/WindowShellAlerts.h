#pragma once

#include "Cadro/shell/ShellAlerts.h"
#include "Cadro/toolkit/AlertWindow.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

#include <functional>

class QQmlEngine;
class QQuickWindow;

namespace cadro::shell {

// The shell's alerts as windows of their own (the toolkit's AlertWindow.qml): in front of
// every other window, modal for the application, Return answers with the first button
// while it is enabled, Escape and closing the window do not. A critical alert shows the
// warning symbol and a red first button.
class WindowShellAlerts : public QObject, public ShellAlerts {
    Q_OBJECT

public:
    // `engine` must import the toolkit module; `owner` (optional) is the window the alerts
    // belong to: they take its appearance and are centred on it.
    explicit WindowShellAlerts(QQmlEngine *engine, QWindow *owner = nullptr, QObject *parent = nullptr);

    QCoro::Task<bool> run(ShellAlert alert) override;
    QCoro::Task<TypedAnswer> runWithField(ShellAlert alert, QString placeholder, DeleteGuard *guard) override;
    QCoro::Task<CheckedAnswer> runWithCheckBox(ShellAlert alert, QString checkBoxTitle) override;
    QCoro::Task<TypedAnswer> runWithSecret(ShellAlert alert, QString placeholder) override;

signals:
    // An alert window is on screen, waiting for an answer.
    void shown(QQuickWindow *window);

private:
    QCoro::Task<toolkit::AlertReply> present(QVariantMap properties, std::function<void(QQuickWindow *)> attach = {});

    QPointer<QQmlEngine> m_engine;
    QPointer<QWindow> m_owner;
};

} // namespace cadro::shell
