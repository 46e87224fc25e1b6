#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// Carries the user's answer out of an alert window: the window calls give() once, and
// later calls are ignored, so closing the window after answering changes nothing.
class AlertAnswer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the alert that waits for it")

public:
    using QObject::QObject;

    Q_INVOKABLE void give(bool confirmed)
    {
        if (m_given)
            return;
        m_given = true;
        emit answered(confirmed);
    }

signals:
    void answered(bool confirmed);

private:
    bool m_given = false;
};

} // namespace cadro::toolkit
