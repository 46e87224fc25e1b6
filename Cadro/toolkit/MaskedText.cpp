/*
 * Keeps the real text beside an input that shows masks, by rewriting events on the way in and
 * reading the result on the way out. While masked, the event filter swaps the characters of a key,
 * paste or commit for masks and forwards the event with the real ones in m_pending. The input's
 * text change then reaches shownDidChange(), which works out the edit from length and cursor and
 * applies it to m_text. Two flags break the loops: m_forwarding lets the rewritten event through
 * the filter, and m_writing silences changes made by show().
 */
#include "Cadro/toolkit/MaskedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyleHints>

namespace cadro::toolkit {
namespace {

QChar maskCharacter() { return QGuiApplication::styleHints()->passwordMaskCharacter(); }

QString masks(qsizetype count) { return QString(count, maskCharacter()); }

// A key that a text input would insert as text, by the input's own rule: Control (with or
// without Shift) makes a shortcut, while AltGr, which some layouts report as Control+Alt,
// still types.
bool typesText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    // Format characters, such as a zero-width joiner, are not printable but still belong to the
    // text, so they are accepted before the check below.
    if (text.front().category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // Backspace and Enter carry control characters as text; they fail here and are left to the
    // input.
    return text.front().isPrint();
}

} // namespace

std::optional<QString> MaskedText::edited(const QString &held, qsizetype shownLength, qsizetype cursorAfter,
                                          const QString &inserted)
{
    // Typing X over "cd" in "abcdef" leaves 5 shown characters and the cursor at 3: start is 2,
    // removed is 6 - (5 - 1) = 2, giving "abXef". A deletion has nothing inserted, so start is the
    // cursor.
    const qsizetype start = cursorAfter - inserted.size();
    const qsizetype removed = held.size() - (shownLength - inserted.size());
    if (start < 0 || removed < 0 || start + removed > held.size() || cursorAfter > shownLength)
        return std::nullopt;
    QString next = held;
    next.replace(start, removed, inserted);
    return next;
}

void MaskedText::setInput(QQuickItem *input)
{
    if (input == m_input)
        return;
    if (m_input) {
        m_input->removeEventFilter(this);
        disconnect(m_shownChanged);
    }
    m_input = input;
    if (m_input) {
        m_input->installEventFilter(this);
        // The input's own notifier, by name: TextInput's C++ type is not public.
        m_shownChanged = connect(m_input, SIGNAL(textChanged()), this, SLOT(shownDidChange()));
        // Only an unmasked holder with no text takes over what the input already contains;
        // otherwise the held text replaces it.
        if (m_text.isEmpty() && !m_masked)
            adopt(m_input->property("text").toString());
        else
            show(m_text.size());
    }
    emit inputChanged();
}

void MaskedText::setMasked(bool masked)
{
    if (masked == m_masked)
        return;
    m_masked = masked;
    // Masks and text have equal length, so the cursor read before the rewrite still fits after it.
    show(m_input ? m_input->property("cursorPosition").toInt() : 0);
    emit maskedChanged();
}

void MaskedText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    show(text.size());
    emit textChanged();
}

void MaskedText::adopt(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void MaskedText::show(qsizetype cursor)
{
    if (!m_input)
        return;
    const QString shown = m_masked ? masks(m_text.size()) : m_text;
    if (m_input->property("text").toString() == shown)
        return;
    m_writing = true;
    m_input->setProperty("text", shown);
    // Set after the text, because writing the text moves the cursor.
    m_input->setProperty("cursorPosition", int(qBound<qsizetype>(0, cursor, shown.size())));
    m_writing = false;
}

void MaskedText::shownDidChange()
{
    if (m_writing || !m_input)
        return;
    const QString shown = m_input->property("text").toString();
    if (!m_masked) {
        adopt(shown);
        return;
    }
    const qsizetype cursor = m_input->property("cursorPosition").toInt();
    QString inserted = m_pending;
    // Taken once, so a further change during the same event is not credited with the same
    // characters.
    m_pending.clear();
    if (inserted.isEmpty()) {
        // An insertion that came another way (a drop, a selection pasted by the middle
        // button): its characters are the run of non-masks that ends at the cursor.
        qsizetype start = qMin(cursor, shown.size());
        // With two masks, "xy" and another mask shown and the cursor at 4, this stops at 2 and
        // yields "xy"; after a plain deletion it yields nothing.
        while (start > 0 && shown.at(start - 1) != maskCharacter())
            --start;
        inserted = shown.mid(start, cursor - start);
    }
    // An edit that cannot be placed is undone rather than guessed at.
    if (const auto next = edited(m_text, shown.size(), cursor, inserted))
        adopt(*next);
    // Puts masks over characters that arrived unmasked, and restores the old masks if the edit was
    // rejected.
    show(cursor);
}

void MaskedText::forward(QEvent *rewritten, const QString &inserted)
{
    m_pending = inserted;
    m_forwarding = true;
    QCoreApplication::sendEvent(m_input, rewritten);
    m_forwarding = false;
    // If the input ignored the event, no change consumed these characters, and they must not be
    // credited to a later edit.
    m_pending.clear();
}

bool MaskedText::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_masked || m_forwarding || watched != m_input)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            key->accept();
            return true;
        }
        QString inserted;
        if (key->matches(QKeySequence::Paste))
            inserted = QGuiApplication::clipboard()->text();
        else if (typesText(*key))
            inserted = key->text();
        else
            return QObject::eventFilter(watched, event);
        if (!inserted.isEmpty()) {
            // An unknown key without modifiers matches no shortcut, so the input treats the masks
            // as plain typing.
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, masks(inserted.size()),
                            key->isAutoRepeat());
            forward(&typed, inserted);
        }
        // Consumed even when the clipboard has no text, so that the input's own paste does not
        // run.
        key->accept();
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto *method = static_cast<QInputMethodEvent *>(event);
        if (method->commitString().isEmpty() && method->preeditString().isEmpty())
            return QObject::eventFilter(watched, event);
        // The same event with masks of the same lengths, so that its attributes' places hold.
        QInputMethodEvent rewritten(masks(method->preeditString().size()), method->attributes());
        rewritten.setCommitString(masks(method->commitString().size()), method->replacementStart(),
                                  method->replacementLength());
        // Only the commit becomes held text; the preedit is still being composed and is not part
        // of the input's text.
        forward(&rewritten, method->commitString());
        method->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cadro::toolkit
