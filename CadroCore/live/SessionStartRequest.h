#pragma once

#include "CadroCore/live/SavedSetup.h"

#include <QList>
#include <QString>
#include <optional>

namespace cadro {

// What starts a live session. Held in memory only; the create call builds its own body
// from it. The goals and the template may be replaced; the rest is fixed at construction.
class SessionStartRequest {
public:
    // Notes: the given text (an empty one included), else the template's context, else
    // nothing; then trimmed of white space and line breaks. Goals: the given list (an
    // empty one included), else the template's goals, else none; taken unchanged.
    SessionStartRequest(QString mode, std::optional<SavedSetup> savedSetup, QString language, QString languageMode,
                        std::optional<QString> notes, std::optional<QList<QString>> goals, QString suggestionStyle);

    const QString &mode() const { return m_mode; }
    const QString &language() const { return m_language; }
    const QString &languageMode() const { return m_languageMode; }
    const QString &notes() const { return m_notes; }
    const QString &suggestionStyle() const { return m_suggestionStyle; }

    QList<QString> goals;
    std::optional<SavedSetup> savedSetup;

    friend bool operator==(const SessionStartRequest &, const SessionStartRequest &) = default;

private:
    QString m_mode;
    QString m_language;
    QString m_languageMode;
    QString m_notes;
    QString m_suggestionStyle;
};

} // namespace cadro
