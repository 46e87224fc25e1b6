#pragma once

#include "Cadro/toolkit/ConfirmAlert.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

class QQmlEngine;
class QQuickWindow;

namespace cadro::toolkit {

// The confirm alert as a window of its own (ConfirmAlertWindow.qml): in front of every
// other window, modal for the application, Return confirms and Escape cancels. Closing
// the window counts as "Cancel".
class WindowConfirmAlert : public QObject, public ConfirmAlert {
    Q_OBJECT

public:
    // `engine` must import the toolkit module; `owner` (optional) is the window the alert
    // belongs to: the alert takes its light or dark appearance and is centred on it.
    explicit WindowConfirmAlert(QQmlEngine *engine, QWindow *owner = nullptr, QObject *parent = nullptr);

    QCoro::Task<bool> confirm(QString message, QString detail, QString confirmTitle) override;

signals:
    // The alert window is on screen, waiting for an answer.
    void shown(QQuickWindow *window);

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QWindow> m_owner;
};

} // namespace cadro::toolkit
