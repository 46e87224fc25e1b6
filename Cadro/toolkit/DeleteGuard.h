#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// Keeps the final button of an account deletion disabled until the confirmation field
// reads exactly the word: case-sensitive, nothing trimmed. The alert's field reports each
// edit; its button binds to `enabled`.
class DeleteGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deletion confirmation")
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged FINAL)

public:
    static inline const QString kWord = QStringLiteral("DELETE");

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    static bool matches(const QString &text) { return text == kWord; }

    Q_INVOKABLE void textDidChange(const QString &text);

signals:
    void enabledChanged();

private:
    bool m_enabled = false;
};

} // namespace cadro::toolkit
