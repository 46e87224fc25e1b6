#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>

#include <functional>

class QQuickWindow;

namespace cadro::toolkit {

// How an alert window was answered: with its confirming (first) button or not, what its
// text field held then (empty without a field) and whether its check box was ticked
// (false without one).
struct AlertReply {
    bool confirmed = false;
    QString text;
    bool checked = false;
};

// Shows the alert window that the QML file `url` describes and waits for its answer: a
// Window with a required property `answer` (an AlertAnswer, made here) besides
// `properties`. The window is put in front of every other window, modal for the
// application, centred on `owner` when given (it also takes its appearance), and
// activated so that keys reach it. `shown` is called with the window once it is on screen;
// it may connect to the window, which lives until the answer. A window that cannot be
// built answers "not confirmed" at once.
QCoro::Task<AlertReply> runAlertWindow(QPointer<QQmlEngine> engine, QPointer<QWindow> owner, QUrl url,
                                       QVariantMap properties, std::function<void(QQuickWindow *)> shown);

} // namespace cadro::toolkit
