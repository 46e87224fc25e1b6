#pragma once

#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveEvent.h"
#include "CadroCore/live/LiveSignal.h"
#include "CadroCore/live/LiveSummary.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace cadro {

// What a live session has heard: the final transcript lines, each speaker's unfinished
// words, the suggestions placed among the lines, the latest summary and language, and
// the speakers' names. A plain value with no clock and no socket: the engine applies the
// server's events to it, passing the live time in, and notifies what each call reports
// as changed.
class LiveContent {
public:
    // How a transcript event changed the unfinished words of its speaker.
    enum class InterimChange { None, Set, Removed };
    struct TranscriptApplied {
        bool lineAdded = false; // the new line is the last of transcript()
        InterimChange interim = InterimChange::None;
    };

    // A final text adds a trimmed line at `offsetMs` (unless blank) and clears the
    // speaker's unfinished words; other text replaces them, and empty text clears them.
    TranscriptApplied applyTranscript(const LiveEvent::Transcript &event, qint64 offsetMs);
    // Places a suggestion after every one with an equal or smaller anchor; one without
    // a line it names is anchored after the last line at `offsetMs`. An empty id gets
    // one of its own. Returns the row it took, or none when its id is held already.
    std::optional<qsizetype> insertSignal(LiveSignal signal, qint64 offsetMs);
    // Names replace those held for their keys; no key is ever removed. True on a change.
    bool mergeSpeakerNames(const QMap<qint64, QString> &names);
    // True when the value differs from the one held.
    bool setSummary(std::optional<LiveSummary> summary);
    bool setLanguage(std::optional<LanguageState> language);

    // The lines for the end call: the final lines, then each speaker's unfinished words
    // that are not blank as lines of their own (no speaker first, then by speaker), all
    // at `offsetMs`.
    QList<TranscriptLine> linesForEnd(qint64 offsetMs) const;
    // "Speaker" without a speaker; the mapped name when the server named the speaker;
    // otherwise "Speaker " and the number.
    QString speakerLabel(std::optional<qint64> speaker) const;
    // Something was said: a final line, or unfinished words that are not blank.
    bool hasContent() const;
    // The held suggestion with this id, or null.
    const LiveSignal *signalWithID(const QString &id) const;

    const QList<TranscriptLine> &transcript() const { return m_transcript; }
    // Unfinished words per speaker; -1 stands for events without a speaker.
    const QMap<qint64, QString> &interim() const { return m_interim; }
    const QList<LiveSignal> &liveSignals() const { return m_signals; }
    const std::optional<LiveSummary> &summary() const { return m_summary; }
    const std::optional<LanguageState> &language() const { return m_language; }
    const QMap<qint64, QString> &speakerNames() const { return m_speakerNames; }

    // The interim key of a speaker.
    static qint64 interimKey(std::optional<qint64> speaker) { return speaker.value_or(-1); }

private:
    QString nextGeneratedSignalID();

    QList<TranscriptLine> m_transcript;
    QMap<qint64, QString> m_interim;
    QList<LiveSignal> m_signals;
    std::optional<LiveSummary> m_summary;
    std::optional<LanguageState> m_language;
    QMap<qint64, QString> m_speakerNames;
    // Ids given to suggestions that came without one.
    qint64 m_generatedSignalCount = 0;
};

} // namespace cadro
