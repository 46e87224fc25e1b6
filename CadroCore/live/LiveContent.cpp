/*
 * Builds up the state of a live session from decoded events and reports what each call changed, so
 * that the caller can notify only on real changes. Final transcript text becomes numbered lines,
 * while unfinished text waits in a map by speaker until a final or empty event removes it.
 * Suggestions are anchored to those line numbers and kept sorted by anchor, so transcript events
 * must be applied in order with them. The end call and the content check both combine final lines
 * with unfinished words.
 */
#include "CadroCore/live/LiveContent.h"

#include "CadroCore/live/TextTrim.h"

#include <algorithm>

namespace cadro {

namespace {

// Compares before moving, so an equal value leaves the field untouched and reports no change; two
// empty optionals count as equal.
template <class T>
bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

LiveContent::TranscriptApplied LiveContent::applyTranscript(const LiveEvent::Transcript &event, qint64 offsetMs)
{
    // The lists change in place: copying a long meeting's transcript per line would
    // make every line cost the whole meeting.
    TranscriptApplied applied;
    const qint64 key = interimKey(event.speaker);
    if (event.isFinal || event.text.isEmpty()) {
        if (event.isFinal) {
            const QString text = trimWhiteSpaceAndLineBreaks(event.text);
            if (!text.isEmpty()) {
                // Numbers start at 1 and follow the list position, which lets insertSignal find
                // line n at index n - 1.
                m_transcript.append(TranscriptLine{m_transcript.size() + 1, event.speaker, text, offsetMs});
                applied.lineAdded = true;
            }
        }
        // This also runs for a blank final text, which adds no line but still ends the unfinished
        // words. Removal is reported only if some were held.
        if (m_interim.remove(key) > 0)
            applied.interim = InterimChange::Removed;
        return applied;
    }
    const auto held = m_interim.constFind(key);
    // A repeat of the same unfinished text reports no change.
    if (held == m_interim.cend() || *held != event.text) {
        m_interim.insert(key, event.text);
        applied.interim = InterimChange::Set;
    }
    return applied;
}

QString LiveContent::nextGeneratedSignalID()
{
    // A count of its own rather than the list's length: the length can name an id the
    // server already used, and the new suggestion would be dropped as a duplicate.
    for (;;) {
        // The count rises before use, so the first id is "live-1"; if that is already held, the
        // loop goes on to "live-2".
        const QString id = QStringLiteral("live-") + QString::number(++m_generatedSignalCount);
        if (!signalWithID(id))
            return id;
    }
}

std::optional<qsizetype> LiveContent::insertSignal(LiveSignal signal, qint64 offsetMs)
{
    if (signal.id.isEmpty())
        signal.id = nextGeneratedSignalID();
    // The first suggestion with an id stays as it is; a later one is dropped, even if its content
    // differs.
    if (signalWithID(signal.id))
        return std::nullopt;

    const qint64 lineCount = m_transcript.size();
    // The index is checked against the lines held now, so one that is zero, negative or past the
    // end falls back to the last line. With no lines yet the anchor is 0.
    if (signal.transcriptIndex && *signal.transcriptIndex >= 1 && *signal.transcriptIndex <= lineCount) {
        signal.anchor = *signal.transcriptIndex;
        signal.offsetMs = m_transcript.at(*signal.transcriptIndex - 1).offsetMs;
    } else {
        signal.anchor = lineCount;
        signal.offsetMs = offsetMs;
    }
    // After every suggestion with an equal or smaller anchor: arrival order among equals.
    const auto at = std::find_if(m_signals.cbegin(), m_signals.cend(),
                                 [&](const LiveSignal &s) { return s.anchor > signal.anchor; });
    // With anchors 1, 3, 3 a new anchor of 1 takes row 1 and a new 3 takes row 3. The row is
    // worked out before the insertion, which can invalidate the iterator.
    const qsizetype row = at - m_signals.cbegin();
    m_signals.insert(row, std::move(signal));
    return row;
}

bool LiveContent::mergeSpeakerNames(const QMap<qint64, QString> &names)
{
    bool changed = false;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const auto held = m_speakerNames.constFind(it.key());
        if (held != m_speakerNames.cend() && *held == it.value())
            continue;
        m_speakerNames.insert(it.key(), it.value());
        changed = true;
    }
    return changed;
}

bool LiveContent::setSummary(std::optional<LiveSummary> summary)
{
    return assign(m_summary, std::move(summary));
}

bool LiveContent::setLanguage(std::optional<LanguageState> language)
{
    return assign(m_language, std::move(language));
}

QList<TranscriptLine> LiveContent::linesForEnd(qint64 offsetMs) const
{
    // Works on a copy, so the unfinished words stay held and a repeated call does not add them
    // twice.
    QList<TranscriptLine> lines = m_transcript;
    // QMap iterates by key, so the lines without a speaker (-1) come first.
    for (auto it = m_interim.cbegin(); it != m_interim.cend(); ++it) {
        const QString text = trimWhiteSpaceAndLineBreaks(it.value());
        if (text.isEmpty())
            continue;
        const std::optional<qint64> speaker = it.key() == -1 ? std::nullopt : std::optional<qint64>(it.key());
        lines.append(TranscriptLine{lines.size() + 1, speaker, text, offsetMs});
    }
    return lines;
}

QString LiveContent::speakerLabel(std::optional<qint64> speaker) const
{
    if (!speaker)
        return QStringLiteral("Speaker");
    const auto named = m_speakerNames.constFind(*speaker);
    if (named != m_speakerNames.cend())
        return *named;
    return QStringLiteral("Speaker ") + QString::number(*speaker);
}

bool LiveContent::hasContent() const
{
    if (!m_transcript.isEmpty())
        return true;
    // Unfinished words are stored untrimmed, so they need the blank test that final lines passed
    // before being added.
    return std::any_of(m_interim.cbegin(), m_interim.cend(),
                       [](const QString &text) { return !trimWhiteSpaceAndLineBreaks(text).isEmpty(); });
}

const LiveSignal *LiveContent::signalWithID(const QString &id) const
{
    const auto held =
        std::find_if(m_signals.cbegin(), m_signals.cend(), [&](const LiveSignal &s) { return s.id == id; });
    // The pointer refers into the list itself, so it must not be kept across a later insertSignal.
    return held == m_signals.cend() ? nullptr : &*held;
}

} // namespace cadro
