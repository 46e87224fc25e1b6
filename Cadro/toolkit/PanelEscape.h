#pragma once

#include "Cadro/toolkit/InheritedAttached.h"

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// What Escape does inside a text control: the action set on the nearest ancestor (the
// main panel sets "go back, or close" on its pages), or nothing.
//
//     Item { PanelEscape.action: () => panel.goBack() ; AppField { ... } }
class PanelEscape : public InheritedAttached {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PanelEscape is only available as attached properties")
    QML_ATTACHED(PanelEscape)
    Q_PROPERTY(QJSValue action READ action WRITE setAction NOTIFY actionChanged FINAL)

public:
    explicit PanelEscape(QObject *attachee);

    static PanelEscape *qmlAttachedProperties(QObject *object);

    QJSValue action() const { return m_action; }
    void setAction(const QJSValue &action);

    // Runs the action in effect here; anything that is not a function does nothing.
    Q_INVOKABLE void run();

signals:
    void actionChanged();

protected:
    InheritedAttached *attachedOn(QObject *object) const override;
    void inherit() override;

private:
    bool m_isLocal = false;
    QJSValue m_local;
    QJSValue m_action;
};

} // namespace cadro::toolkit
