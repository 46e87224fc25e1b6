/*
 * Fetches one past meeting, holds the user's votes, reasons and feedback choices, sends them to
 * the service, and builds the text to show and copy. A load fills m_detail and seeds two vote
 * tables: m_votes is what the user sees now, m_originalVotes what the service is known to hold.
 * ratingChange compares the two to decide what a submit sends, ratings first and feedback second.
 * Loading needs the REST clients, from the constructor or setPanel, and submitting needs a detail
 * that a load has fetched.
 */
#include "Cadro/history/SessionDetailModel.h"

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"

#include "CadroCore/history/HistoryAPI.h"
#include "CadroCore/history/SessionLabels.h"
#include "CadroCore/live/SessionsAPI.h"
#include "CadroCore/live/TextTrim.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

namespace cadro::history {

namespace {

const QString kSeparator = QStringLiteral(" · ");

// The narrow day and the short time of the start, when there is one.
std::optional<QString> startOf(const SessionSummary &session, const QDateTime &now, const QTimeZone &zone,
                               const QLocale &locale)
{
    // A missing start and an invalid one count the same, so metaLineFor drops the whole part
    // instead of printing a broken date.
    if (!session.startedAt || !session.startedAt->isValid())
        return std::nullopt;
    return dayLabel(session.startedAt, false, now, zone, locale) + QLatin1Char(' ')
           + shortTime(*session.startedAt, zone, locale);
}

QList<SetupOption> enabledOnly(const QList<SetupOption> &options)
{
    QList<SetupOption> kept;
    for (const SetupOption &option : options)
        if (option.enabled)
            kept.append(option);
    return kept;
}

// Turns "no entry" into an empty optional, so that ratingChange can compare a missing vote with a
// given one by plain equality.
std::optional<SuggestionRating::Rating> voteIn(const QHash<QString, SuggestionRating::Rating> &votes,
                                               const QString &id)
{
    const auto found = votes.constFind(id);
    return found == votes.cend() ? std::nullopt : std::optional(*found);
}

QVariant optionalValue(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// Clients given here make setPanel a no-op, and a non-empty id does the same to setRoute.
SessionDetailModel::SessionDetailModel(QString id, HistoryAPI history, SessionsAPI sessionsAPI,
                                       std::shared_ptr<LiveClock> clock, QObject *parent)
    : QObject(parent), m_id(std::move(id)), m_history(std::make_unique<const HistoryAPI>(std::move(history))),
      m_sessionsAPI(std::make_unique<const SessionsAPI>(std::move(sessionsAPI))), m_clock(std::move(clock))
{
}

SessionDetailModel::SessionDetailModel(QObject *parent) : QObject(parent) {}

// Defined here because the header only forward-declares HistoryAPI and SessionsAPI, and a
// unique_ptr needs the complete type to delete it.
SessionDetailModel::~SessionDetailModel() = default;

panel::AppPanelModel *SessionDetailModel::panel() const
{
    // The cast holds because setPanel is the only writer of m_panel. The QPointer reads null once
    // the panel is destroyed.
    return static_cast<panel::AppPanelModel *>(m_panel.data());
}

shell::DesktopController *SessionDetailModel::desktop() const
{
    return static_cast<shell::DesktopController *>(m_desktop.data());
}

void SessionDetailModel::setPanel(panel::AppPanelModel *panel)
{
    // Testing m_history as well as m_panel keeps the first clients in place even after their panel
    // is destroyed and m_panel has gone null.
    if (m_panel || m_history || !panel)
        return;
    m_panel = panel;
    m_history = std::make_unique<const HistoryAPI>(panel->history());
    m_sessionsAPI = std::make_unique<const SessionsAPI>(panel->sessionsAPI());
    emit panelChanged();
}

void SessionDetailModel::setDesktop(shell::DesktopController *desktop)
{
    if (m_desktop || m_clock || !desktop)
        return;
    m_desktop = desktop;
    // The shared pointer keeps the clock alive for resetCopied, even if the desktop controller
    // goes first.
    m_clock = desktop->sharedClock();
    emit desktopChanged();
}

void SessionDetailModel::setRoute(const panel::AppRoute &route)
{
    // An empty session id does not use up the one chance, so a page may bind its route before the
    // meeting is known.
    if (!m_id.isEmpty() || route.sessionID.isEmpty())
        return;
    m_route = route;
    m_id = route.sessionID;
    emit routeChanged();
}

// --- Load ---------------------------------------------------------------------------------

QCoro::Task<> SessionDetailModel::load()
{
    if (m_state.isLoading() || !m_history)
        co_return;
    // Set before the first co_await, so a second call made during the fetch meets the loading
    // state and returns.
    assign(m_state, LoadState::loading(), &SessionDetailModel::stateChanged);

    QPointer<SessionDetailModel> self(this);
    // The copy lives in the coroutine's frame. The model, and m_history with it, may be destroyed
    // while the request is under way.
    const HistoryAPI history = *m_history;
    auto loaded = co_await history.session(m_id);
    if (!self)
        co_return;
    if (!loaded) {
        // A failure changes the state alone: the detail and the votes of an earlier load stay as
        // they were.
        assign(m_state, LoadState::failed(loaded.error().message()), &SessionDetailModel::stateChanged);
        co_return;
    }

    // Only the exact texts seed a vote; votes of earlier loads stay.
    bool seeded = false;
    for (const HistorySignal &signal : loaded->historySignals) {
        const auto rating = signal.vote ? SuggestionRating::ratingFromText(*signal.vote) : std::nullopt;
        // Both a signal without a recognised vote and a stored "clear" leave the tables alone, so
        // an unsent vote on such a signal survives a reload. A stored up or down replaces it.
        if (!rating || *rating == Rating::Clear)
            continue;
        const auto known = m_votes.constFind(signal.id);
        // Compared before the insert, which would make the two equal and may invalidate the
        // iterator. The flag collects real changes to m_votes, so reloading the same votes emits
        // nothing.
        seeded |= known == m_votes.cend() || *known != *rating;
        m_votes.insert(signal.id, *rating);
        m_originalVotes.insert(signal.id, *rating);
    }
    // Worked out before the next statement moves the loaded detail away and replaces the old one.
    // outcomeOptions depends on the meeting's mode but notifies through optionsChanged, so a new
    // mode must raise that signal too.
    const bool optionsDependOnDetail = !m_detail || m_detail->session.mode != loaded->session.mode;
    assign(m_detail, std::optional(std::move(*loaded)), &SessionDetailModel::detailChanged);
    if (optionsDependOnDetail && m_options)
        emit optionsChanged();
    if (seeded)
        emit votesChanged();
    // Comes after the detail and the votes, so whoever reacts to the loaded state finds both in
    // place.
    assign(m_state, LoadState::loaded(), &SessionDetailModel::stateChanged);

    // The meeting shows before the feedback choices arrive.
    if (m_options)
        co_return;
    // Needs no null check of its own: the constructor and setPanel set both clients together, and
    // m_history was checked at the start.
    const SessionsAPI sessions = *m_sessionsAPI;
    auto catalogue = co_await sessions.fetchSetupOptions();
    // m_options is tested again because the state is already loaded during this wait, so another
    // load may have started and brought the catalogue first. The first to arrive is kept.
    if (!self || !catalogue || m_options)
        co_return;
    m_options = std::move(*catalogue);
    emit optionsChanged();
}

// --- The feedback form ---------------------------------------------------------------------

QList<SetupOption> SessionDetailModel::qualityOptions() const
{
    return m_options ? enabledOnly(m_options->feedbackQualityOptions) : QList<SetupOption>{};
}

QList<SetupOption> SessionDetailModel::outcomeOptions() const
{
    if (!m_options)
        return {};
    const QString mode = m_detail ? m_detail->session.mode : QString();
    return enabledOnly(m_options->feedbackOutcomesForMode(mode));
}

bool SessionDetailModel::canSubmit() const
{
    // An empty string counts as a choice here; only an absent optional does not.
    return m_quality && m_outcome && !m_feedback.isSubmitting();
}

// m_canSubmit only remembers the last announced value; readers get a fresh canSubmit(). assign
// calls this after every real change, so choosing a quality alone emits nothing, and adding the
// outcome flips false to true and emits once.
void SessionDetailModel::updateCanSubmit()
{
    const bool can = canSubmit();
    if (can == m_canSubmit)
        return;
    m_canSubmit = can;
    emit canSubmitChanged();
}

void SessionDetailModel::setQuality(std::optional<QString> id)
{
    assign(m_quality, std::move(id), &SessionDetailModel::qualityChanged);
}

void SessionDetailModel::setOutcome(std::optional<QString> id)
{
    assign(m_outcome, std::move(id), &SessionDetailModel::outcomeChanged);
}

void SessionDetailModel::chooseQuality(const QString &id)
{
    // An empty optional never equals an id, so the first press always chooses and a second press
    // on the same chip clears.
    setQuality(m_quality == id ? std::nullopt : std::optional(id));
}

void SessionDetailModel::chooseOutcome(const QString &id)
{
    setOutcome(m_outcome == id ? std::nullopt : std::optional(id));
}

// --- Votes ----------------------------------------------------------------------------------

bool SessionDetailModel::votesOpen() const
{
    // Failed counts as open, so the user can amend votes and reasons before sending again.
    return m_feedback.kind == FeedbackState::Kind::Editing || m_feedback.kind == FeedbackState::Kind::Failed;
}

void SessionDetailModel::setVote(Rating rating, const QString &signalID)
{
    if (!votesOpen())
        return;
    const auto given = m_votes.constFind(signalID);
    // With Up recorded in m_votes, pressing Up removes the entry, while pressing Down overwrites
    // it. Either way the table changes, so the signal below needs no check.
    const bool takenBack = given != m_votes.cend() && *given == rating;
    if (takenBack)
        m_votes.remove(signalID);
    else
        m_votes.insert(signalID, rating);
    emit votesChanged();
    // A reason belongs to a down vote only.
    if ((takenBack || rating != Rating::Down) && m_reasons.remove(signalID) > 0)
        emit reasonsChanged();
}

void SessionDetailModel::setVote(Vote vote, const QString &signalID)
{
    // None is ignored and does not clear a vote; giving the same vote again is what takes it back.
    if (vote == Vote::None)
        return;
    setVote(vote == Vote::Up ? Rating::Up : Rating::Down, signalID);
}

void SessionDetailModel::setReason(const QString &signalID, const QString &text)
{
    if (!votesOpen())
        return;
    // value() gives an empty string for a missing entry too, so contains() is needed to tell
    // "never typed" from "emptied". No vote is required here; ratingChange uses the text only for
    // a down vote.
    if (m_reasons.contains(signalID) && m_reasons.value(signalID) == text)
        return;
    m_reasons.insert(signalID, text);
    emit reasonsChanged();
}

std::optional<QString> SessionDetailModel::sentReason(const QString &typed)
{
    const QString trimmed = trimWhiteSpaceAndLineBreaks(typed);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Characters as the user sees them: a letter with its marks, an emoji sequence or a
    // surrogate pair counts once and is never cut in two.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // The finder starts at position 0, so each boundary it reports ends one more cluster.
    while (clusters.toNextBoundary() != -1) {
        // position() counts UTF-16 units, not clusters. With 501 plain letters the cut falls at
        // 500; with 501 emoji of one surrogate pair each it falls at 1000. A text of exactly 500
        // clusters returns here whole.
        if (++count == maxReasonLength)
            return trimmed.left(clusters.position());
    }
    return trimmed;
}

// Recorded up and now down sends down with its reason; recorded up and now none sends Clear;
// recorded up and still up sends nothing. The vote tables are only read, so asking twice gives the
// same answer.
std::optional<SuggestionRating> SessionDetailModel::ratingChange(const HistorySignal &signal) const
{
    const auto current = voteIn(m_votes, signal.id);
    const auto recorded = voteIn(m_originalVotes, signal.id);
    const std::optional<QString> reason = sentReason(m_reasons.value(signal.id));

    if (!current) {
        // A vote given and taken back before any submit never reached the service, so there is
        // nothing to clear.
        if (!recorded)
            return std::nullopt;
        return SuggestionRating{signal.id, Rating::Clear, std::nullopt, std::nullopt};
    }
    const std::optional<QString> sentWith = *current == Rating::Down ? reason : std::nullopt;
    // Also true when nothing was recorded, which covers a first vote.
    if (current != recorded)
        return SuggestionRating{signal.id, *current, sentWith, std::nullopt};
    // Unchanged: only a down vote goes again, for its (perhaps edited) reason.
    if (sentWith)
        return SuggestionRating{signal.id, *current, sentWith, std::nullopt};
    return std::nullopt;
}

QList<SuggestionRating> SessionDetailModel::changedRatings() const
{
    QList<SuggestionRating> changes;
    if (!m_detail)
        return changes;
    // Walks the current detail's signals, not m_votes, so a vote kept from an earlier load for a
    // signal no longer listed is not sent.
    for (const HistorySignal &signal : m_detail->historySignals)
        if (auto change = ratingChange(signal))
            changes.append(std::move(*change));
    return changes;
}

// --- Submit ---------------------------------------------------------------------------------

QCoro::Task<> SessionDetailModel::submit(bool skipped)
{
    // A detail can only come from load, which needs m_history, so this check also covers the
    // dereference below.
    if (!m_detail || m_feedback.isSubmitting() || (!skipped && !canSubmit()))
        co_return;
    // Copied before any wait, since a load may replace m_detail meanwhile.
    const QString mode = m_detail->session.mode;
    // Closes the votes and blocks a second submit before the changes are gathered, so setVote and
    // setReason cannot alter them while they are being sent.
    assign(m_feedback, FeedbackState::submitting(), &SessionDetailModel::feedbackChanged);

    QPointer<SessionDetailModel> self(this);
    const HistoryAPI history = *m_history;
    const QString id = m_id;
    const QList<SuggestionRating> changes = changedRatings();
    if (!changes.isEmpty()) {
        auto rated = co_await history.submitRatings(id, changes);
        if (!self)
            co_return;
        if (!rated) {
            // m_originalVotes is still untouched, so the next submit works out the same changes
            // again, along with any new edits.
            assign(m_feedback, FeedbackState::failed(rated.error().message()), &SessionDetailModel::feedbackChanged);
            co_return;
        }
        // What was sent is now what the service has.
        for (const SuggestionRating &sent : changes) {
            // An id missing from m_votes was sent as Clear, so its record goes too. If the
            // feedback then fails, a retry skips these ratings, except down votes that carry a
            // reason.
            if (m_votes.contains(sent.id))
                m_originalVotes.insert(sent.id, m_votes.value(sent.id));
            else
                m_originalVotes.remove(sent.id);
        }
    }

    // The choices as they stand now: the chips stay live while the ratings go out.
    const QString quality = skipped ? QString() : m_quality.value_or(QString());
    const QString outcome = skipped ? QString() : m_outcome.value_or(QString());
    auto sent = co_await history.submitFeedback(id, mode, quality, outcome, skipped);
    if (!self)
        co_return;
    // Saved closes the votes for good, while Failed opens them again. Ratings accepted above stay
    // recorded in both cases.
    assign(m_feedback, sent ? FeedbackState::saved() : FeedbackState::failed(sent.error().message()),
           &SessionDetailModel::feedbackChanged);
}

// --- What the page shows and copies -------------------------------------------------------

QString SessionDetailModel::title() const
{
    return m_detail ? sessionTitle(m_detail->session) : QString();
}

QString SessionDetailModel::metaLine() const
{
    return m_detail ? metaLineFor(m_detail->session, QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(),
                                  QLocale())
                    : QString();
}

QString SessionDetailModel::metaLineFor(const SessionSummary &session, const QDateTime &now, const QTimeZone &zone,
                                        const QLocale &locale)
{
    QStringList parts;
    // Without a start the list holds the duration alone, and join adds no separator.
    if (auto start = startOf(session, now, zone, locale))
        parts.append(*start);
    parts.append(durationLabel(session.durationSeconds));
    return parts.join(kSeparator);
}

QList<SummarySection> SessionDetailModel::summarySections() const
{
    return m_detail && m_detail->session.summary ? m_detail->session.summary->sections() : QList<SummarySection>{};
}

bool SessionDetailModel::showsJourney() const
{
    if (!m_detail || !m_detail->journeyAnalytics)
        return false;
    const JourneyAnalytics &journey = *m_detail->journeyAnalytics;
    return !journey.headline.isEmpty() || !journey.strongMoves.isEmpty() || !journey.missedOpportunities.isEmpty();
}

QString SessionDetailModel::summaryText() const
{
    return m_detail ? summaryTextFor(*m_detail, QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), QLocale())
                    : QString();
}

// Empty strings in the list become blank lines when joined. An overview "A" and a list "Key
// points" with one item "x" give title, subtitle, blank, "A", blank, "Key points:", "- x".
QString SessionDetailModel::summaryTextFor(const SessionDetail &detail, const QDateTime &now, const QTimeZone &zone,
                                           const QLocale &locale)
{
    const SessionSummary &session = detail.session;
    QStringList lines{sessionTitle(session), sessionSubtitle(session, true, now, zone, locale)};

    if (session.summary) {
        // Tested apart from the sections, so a summary without an overview still lists them.
        if (session.summary->overview)
            lines << QString() << *session.summary->overview;
        for (const SummarySection &section : session.summary->sections()) {
            lines << QString() << section.title + QLatin1Char(':');
            for (const QString &item : section.items)
                lines << QStringLiteral("- ") + item;
        }
    }
    if (detail.journeyAnalytics && !detail.journeyAnalytics->headline.isEmpty())
        lines << QString()
              // One pass: a headline's own "%1" stays as the server wrote it.
              << QStringLiteral("Journey: %1 (%2% progress)")
                     .arg(detail.journeyAnalytics->headline, QString::number(detail.journeyAnalytics->progressMadePct));
    return lines.join(QLatin1Char('\n'));
}

void SessionDetailModel::copySummary()
{
    const QString text = summaryText();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    setCopied(true);
    // Presses at 0 and 1.5 seconds start two waits; the first ends at 2 seconds and turns the
    // label back half a second after the second press.
    if (m_clock)
        resetCopied(m_clock);
}

void SessionDetailModel::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}

// Each press waits on its own; whichever ends first turns the label back.
QCoro::Task<> SessionDetailModel::resetCopied(std::shared_ptr<LiveClock> clock)
{
    // The clock is a by-value parameter, so the frame keeps it alive through the sleep even if the
    // model is destroyed; the guard then skips the reset.
    QPointer<SessionDetailModel> self(this);
    co_await clock->sleep(copiedDuration);
    if (self)
        self->setCopied(false);
}

// --- For views -------------------------------------------------------------------------------

QVariant SessionDetailModel::qualityValue() const
{
    return optionalValue(m_quality);
}

QVariant SessionDetailModel::outcomeValue() const
{
    return optionalValue(m_outcome);
}

QVariantMap SessionDetailModel::votesValue() const
{
    QVariantMap map;
    // Everything but Up is shown as Down, which fits because load skips Clear and the Vote
    // overload passes only Up or Down.
    for (auto it = m_votes.cbegin(); it != m_votes.cend(); ++it)
        map.insert(it.key(), int(it.value() == Rating::Up ? Vote::Up : Vote::Down));
    return map;
}

QVariantMap SessionDetailModel::reasonsValue() const
{
    QVariantMap map;
    for (auto it = m_reasons.cbegin(); it != m_reasons.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace cadro::history
