/*
 * Keeps the Escape action in effect for an item: its own if one was set, otherwise its attached
 * parent's. inherit() works it out and calls propagate() only when it changed.
 */
#include "Cadro/toolkit/PanelEscape.h"

#include <QtQml/qqml.h>

namespace cadro::toolkit {

PanelEscape::PanelEscape(QObject *attachee)
    : InheritedAttached(attachee)
{
    // Virtual calls reach this class's overrides here, but would not from the base constructor.
    initialize();
}

PanelEscape *PanelEscape::qmlAttachedProperties(QObject *object)
{
    return new PanelEscape(object);
}

InheritedAttached *PanelEscape::attachedOn(QObject *object) const
{
    // `false` looks the object up without creating one.
    return qobject_cast<PanelEscape *>(qmlAttachedPropertiesObject<PanelEscape>(object, false));
}

void PanelEscape::setAction(const QJSValue &action)
{
    // Stays set, so even an undefined action hides the ancestor's.
    m_isLocal = true;
    m_local = action;
    inherit();
}

void PanelEscape::inherit()
{
    QJSValue next;
    if (m_isLocal)
        next = m_local;
    else if (const auto *parent = static_cast<PanelEscape *>(attachedParent()))
        next = parent->m_action;
    if (next.strictlyEquals(m_action))
        return;
    m_action = next;
    emit actionChanged();
    propagate();
}

void PanelEscape::run()
{
    // The action belongs to the screen; an exception it throws stays with it.
    if (m_action.isCallable())
        m_action.call();
}

} // namespace cadro::toolkit
