#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::toolkit {

// Holds what is typed into a `TextInput` while, when `masked`, the input itself only ever
// holds mask characters. A password-mode input still keeps the characters, where its
// accessibility interface and its change events hand them to any screen reader; here
// typed keys, pastes and input-method commits are caught before the input sees them, the
// real characters are kept here, and the input receives as many mask characters instead.
// The input stays in password mode, so that it is still announced as a password field.
// The input's own edits (deleting, cutting, typing over a selection) then change only
// masks, and each is applied here as one replacement: see `edited`. Undo and redo are
// refused while masked, since the input's history knows only masks.
// Unmasked, `text` simply follows the input both ways.
class MaskedText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *input READ input WRITE setInput NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool masked READ isMasked WRITE setMasked NOTIFY maskedChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *input() const { return m_input; }
    void setInput(QQuickItem *input);
    bool isMasked() const { return m_masked; }
    void setMasked(bool masked);
    const QString &text() const { return m_text; }
    void setText(const QString &text);

    // The held text after one edit of the input, or nothing when the edit cannot be one
    // contiguous replacement of it. Every edit of a text input leaves the cursor just
    // after what it inserted, so `inserted` began at `cursorAfter - inserted.size()` and
    // replaced as many held characters as the shown text lost beside it.
    static std::optional<QString> edited(const QString &held, qsizetype shownLength, qsizetype cursorAfter,
                                         const QString &inserted);

signals:
    void inputChanged();
    void maskedChanged();
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void shownDidChange();

private:
    // Writes the held text, or its masks, into the input, the cursor at `cursor`.
    void show(qsizetype cursor);
    // Hands the input `rewritten` in place of an event that would have inserted `inserted`.
    void forward(QEvent *rewritten, const QString &inserted);
    void adopt(const QString &text);

    QPointer<QQuickItem> m_input;
    QMetaObject::Connection m_shownChanged;
    QString m_text;
    // The real characters of the insertion being forwarded, read when the input changes.
    QString m_pending;
    bool m_masked = false;
    bool m_forwarding = false;
    bool m_writing = false;
};

} // namespace cadro::toolkit
