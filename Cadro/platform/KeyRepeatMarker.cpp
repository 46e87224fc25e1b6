#include "Cadro/platform/KeyRepeatMarker.h"

#include <QCoreApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWindow>

namespace cadro::platform {

KeyRepeatMarker::KeyRepeatMarker(QWindow &window) : QObject(&window), m_window(window)
{
    window.installEventFilter(this);
}

bool KeyRepeatMarker::marks(const QKeyEvent &press) const
{
    QObject *focus = m_window.focusObject();
    if (!focus)
        return true;
    // The item with the focus says whether it takes typed text, as it tells an input method.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return true;
    switch (press.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool KeyRepeatMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *press = static_cast<QKeyEvent *>(event);
        // Only what the server sent: its key code and time are what a hold is told by.
        if (!press->spontaneous() || press->nativeScanCode() == 0)
            return false;
        const bool starts = m_held.pressed(press->nativeScanCode(), quint32(press->timestamp()));
        if (starts || press->isAutoRepeat() || !marks(*press))
            return false;
        // The same press, said to be a repeat; the original goes no further.
        QKeyEvent repeat(QEvent::KeyPress, press->key(), press->modifiers(), press->nativeScanCode(),
                         press->nativeVirtualKey(), press->nativeModifiers(), press->text(), true,
                         quint16(press->count()), press->device());
        repeat.setTimestamp(press->timestamp());
        QCoreApplication::sendEvent(&m_window, &repeat);
        event->setAccepted(repeat.isAccepted());
        return true;
    }
    case QEvent::KeyRelease: {
        const auto *release = static_cast<const QKeyEvent *>(event);
        if (release->spontaneous() && release->nativeScanCode() != 0)
            m_held.released(release->nativeScanCode(), quint32(release->timestamp()));
        return false;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        m_held.forgetAll();
        return false;
    default:
        return false;
    }
}

} // namespace cadro::platform
