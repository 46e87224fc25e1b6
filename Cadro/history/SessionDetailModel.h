#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/FeedbackState.h"
#include "Cadro/panel/LoadState.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/history/HistorySignal.h"
#include "CadroCore/history/SessionDetail.h"
#include "CadroCore/history/SuggestionRating.h"
#include "CadroCore/live/SetupOption.h"
#include "CadroCore/live/SetupOptions.h"
#include "CadroCore/live/SummarySection.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QVariant>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

namespace cadro {
class HistoryAPI;
class SessionsAPI;
} // namespace cadro

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::shell {
class DesktopController;
}

namespace cadro::history {

using panel::FeedbackState;
using panel::LoadState;

// The state behind one past meeting's page: its detail loaded from the service, the
// user's votes on its suggestions with the reasons typed for "not helpful", the call
// feedback form, and the summary the page's footer copies. (The footer's delete is the
// meetings page's own, through the panel model.)
// One instance per page, made by the page and gone with it; nothing is persisted. A page
// sets `panel` (the REST clients), `desktop` (the clock) and `route` (the meeting):
//
//     SessionDetailModel { id: detail; panel: root.model; desktop: root.controller; route: root.page.route }
//
// Tests give the same parts to the constructor instead.
//
// Main thread only. Observed properties notify only on a real change. `load` and `submit`
// never fail outward: their outcome lands in `state` and `feedback`, and overlap is
// prevented by those states, not by locks. Every task resumes through a guard: a load or
// submit whose model has gone stops there. The copy and delete tasks run to their end
// after the page has gone, touching only what outlives it.
class SessionDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    // The page's inputs, each taken once: later values are ignored.
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_PROPERTY(cadro::panel::AppRoute route READ route WRITE setRoute NOTIFY routeChanged FINAL)
    Q_PROPERTY(QString sessionID READ id NOTIFY routeChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(cadro::SessionDetail detail READ detailOrEmpty NOTIFY detailChanged FINAL)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged FINAL)
    // What the page shows of the detail.
    Q_PROPERTY(QString title READ title NOTIFY detailChanged FINAL)
    Q_PROPERTY(QString metaLine READ metaLine NOTIFY detailChanged FINAL)
    Q_PROPERTY(QList<cadro::SummarySection> summarySections READ summarySections NOTIFY detailChanged FINAL)
    Q_PROPERTY(bool showsJourney READ showsJourney NOTIFY detailChanged FINAL)
    // The feedback form.
    Q_PROPERTY(QList<cadro::SetupOption> qualityOptions READ qualityOptions NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QList<cadro::SetupOption> outcomeOptions READ outcomeOptions NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool showsFeedback READ showsFeedback NOTIFY optionsChanged FINAL)
    Q_PROPERTY(cadro::panel::FeedbackState feedback READ feedback NOTIFY feedbackChanged FINAL)
    // The chosen option ids; undefined while none is chosen.
    Q_PROPERTY(QVariant quality READ qualityValue NOTIFY qualityChanged FINAL)
    Q_PROPERTY(QVariant outcome READ outcomeValue NOTIFY outcomeChanged FINAL)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged FINAL)
    // False while the feedback is being sent and once it is saved: the votes then stand as
    // sent, since nothing would send a later change.
    Q_PROPERTY(bool votesOpen READ votesOpen NOTIFY feedbackChanged FINAL)
    // Signal id to its Vote (Up or Down); a signal without a vote has no entry.
    Q_PROPERTY(QVariantMap votes READ votesValue NOTIFY votesChanged FINAL)
    // Signal id to the reason typed for its "not helpful", as typed.
    Q_PROPERTY(QVariantMap reasons READ reasonsValue NOTIFY reasonsChanged FINAL)
    // True while "Copy summary" reads "Copied".
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged FINAL)

public:
    using Rating = SuggestionRating::Rating;
    using Feedback = FeedbackState;

    // A vote as the vote rows give it.
    enum class Vote { None, Up, Down };
    Q_ENUM(Vote)

    // "Copied" shows this long after a press.
    static constexpr std::chrono::seconds copiedDuration{2};

    // A page's model: nothing loads until `panel` and `route` are set.
    explicit SessionDetailModel(QObject *parent = nullptr);
    // `clock` is what "Copied" runs on; without one the label stays.
    SessionDetailModel(QString id, HistoryAPI history, SessionsAPI sessionsAPI,
                       std::shared_ptr<LiveClock> clock = nullptr, QObject *parent = nullptr);
    ~SessionDetailModel() override;

    panel::AppPanelModel *panel() const;
    void setPanel(panel::AppPanelModel *panel);
    shell::DesktopController *desktop() const;
    void setDesktop(shell::DesktopController *desktop);
    const panel::AppRoute &route() const { return m_route; }
    void setRoute(const panel::AppRoute &route);

    const QString &id() const { return m_id; }
    const std::optional<SessionDetail> &detail() const { return m_detail; }
    const std::optional<SetupOptions> &options() const { return m_options; }
    const LoadState &state() const { return m_state; }
    const FeedbackState &feedback() const { return m_feedback; }
    const QHash<QString, Rating> &votes() const { return m_votes; }
    const QHash<QString, Rating> &originalVotes() const { return m_originalVotes; }
    const QHash<QString, QString> &reasons() const { return m_reasons; }
    const std::optional<QString> &quality() const { return m_quality; }
    const std::optional<QString> &outcome() const { return m_outcome; }
    void setQuality(std::optional<QString> id);
    void setOutcome(std::optional<QString> id);
    bool copied() const { return m_copied; }

    // --- Load --------------------------------------------------------------------------
    // Returns at once while a load runs or before the page gave its panel. Otherwise fetches the detail; on success seeds
    // the votes from the signals' stored "up" and "down" (other texts give no vote), sets
    // the state loaded, and then, while the catalogue is still absent, fetches it (a
    // failure there is dropped: the page then offers no feedback card).
    QCoro::Task<> load();
    // The load, started from the page (its appearance and its retry).
    Q_INVOKABLE void startLoad() { load(); }

    // --- The feedback form -------------------------------------------------------------
    // The catalogue's enabled feedback qualities, in its order; empty without a catalogue.
    QList<SetupOption> qualityOptions() const;
    // The enabled outcomes for the meeting's mode (its own list when the mode is a key,
    // even an empty one, else "default"); empty without a catalogue.
    QList<SetupOption> outcomeOptions() const;
    bool showsFeedback() const { return !qualityOptions().isEmpty() && !outcomeOptions().isEmpty(); }
    // Both choices made and nothing being sent.
    bool canSubmit() const;
    // A chip pressed: chooses the option, or clears the choice when it is the chosen one.
    Q_INVOKABLE void chooseQuality(const QString &id);
    Q_INVOKABLE void chooseOutcome(const QString &id);

    // --- Votes -------------------------------------------------------------------------
    bool votesOpen() const;
    // Gives the vote, or takes it back when it is the signal's vote already; a signal
    // whose vote ends up other than down loses its reason. Nothing while the votes are
    // not open.
    void setVote(Rating rating, const QString &signalID);
    Q_INVOKABLE void setVote(cadro::history::SessionDetailModel::Vote vote, const QString &signalID);
    // Every edit of a reason field, an emptied one included; nothing while the votes are
    // not open.
    Q_INVOKABLE void setReason(const QString &signalID, const QString &text);

    // What a signal's row sends with the next submit, if anything: a vote that is new or
    // changed (down with its reason, trimmed and cut to 500 characters as the user sees
    // them, when one is left); "clear" for a vote the service had that was taken back; an
    // unchanged down vote again when it carries a reason; else nothing.
    std::optional<SuggestionRating> ratingChange(const HistorySignal &signal) const;
    // The changes of the detail's signals, in signal order.
    QList<SuggestionRating> changedRatings() const;
    // The reason as it is sent: trimmed of white space and line breaks, cut to its first
    // `maxReasonLength` grapheme clusters; none when nothing is left.
    static std::optional<QString> sentReason(const QString &typed);
    static constexpr int maxReasonLength = 500;

    // --- Submit ------------------------------------------------------------------------
    // Sends the changed ratings (only when there are any), then the feedback: the chosen
    // quality and outcome, or empty ones when skipped. A ratings failure stops before the
    // feedback and keeps the recorded votes; after a success the sent votes count as
    // recorded. Nothing without a detail, while sending, or unskipped without both choices.
    QCoro::Task<> submit(bool skipped);
    Q_INVOKABLE void startSubmit(bool skipped) { submit(skipped); }

    // --- What the page shows and copies ------------------------------------------------
    // The meeting's title as every list shows it.
    QString title() const;
    // "Today 9:05 AM · 24 min"; the duration alone without a start time.
    QString metaLine() const;
    QList<SummarySection> summarySections() const;
    // The journey card shows for a headline, strong moves or missed opportunities; the
    // figure, the positions and the points alone never make it show.
    bool showsJourney() const;
    // The meeting as plain text (see summaryTextFor); empty without a detail.
    QString summaryText() const;

    // The copied summary: the title; the mode, day and start time, and duration joined by
    // " · "; then, each after an empty line, the overview, each titled list ("Key points:"
    // and "- " items) and the journey's headline with its progress.
    static QString summaryTextFor(const SessionDetail &detail, const QDateTime &now, const QTimeZone &zone,
                                  const QLocale &locale);
    // The page's meta line, from the same inputs.
    static QString metaLineFor(const SessionSummary &session, const QDateTime &now, const QTimeZone &zone,
                               const QLocale &locale);

    // Puts the summary on the clipboard as plain text and shows "Copied" for two seconds
    // from this press; the first press's wait to end turns the label back.
    Q_INVOKABLE void copySummary();

    // For views.
    SessionDetail detailOrEmpty() const { return m_detail.value_or(SessionDetail()); }
    bool hasDetail() const { return m_detail.has_value(); }
    QVariant qualityValue() const;
    QVariant outcomeValue() const;
    QVariantMap votesValue() const;
    QVariantMap reasonsValue() const;

signals:
    void panelChanged();
    void desktopChanged();
    void routeChanged();
    void stateChanged();
    void detailChanged();
    void optionsChanged();
    void feedbackChanged();
    void qualityChanged();
    void outcomeChanged();
    void canSubmitChanged();
    void votesChanged();
    void reasonsChanged();
    void copiedChanged();

private:
    template <class T>
    void assign(T &member, T value, void (SessionDetailModel::*changed)())
    {
        if (member == value)
            return;
        member = std::move(value);
        emit(this->*changed)();
        updateCanSubmit();
    }
    void updateCanSubmit();
    void setCopied(bool copied);
    QCoro::Task<> resetCopied(std::shared_ptr<LiveClock> clock);

    // Held as QObjects so that this header does without their types.
    QPointer<QObject> m_panel;
    QPointer<QObject> m_desktop;
    panel::AppRoute m_route;
    QString m_id;
    // Held by pointer so that this header does without the REST clients' headers; none
    // until the page gives its panel.
    std::unique_ptr<const HistoryAPI> m_history;
    std::unique_ptr<const SessionsAPI> m_sessionsAPI;
    std::shared_ptr<LiveClock> m_clock;

    std::optional<SessionDetail> m_detail;
    std::optional<SetupOptions> m_options;
    LoadState m_state;
    FeedbackState m_feedback;
    QHash<QString, Rating> m_votes;
    QHash<QString, Rating> m_originalVotes;
    QHash<QString, QString> m_reasons;
    std::optional<QString> m_quality;
    std::optional<QString> m_outcome;
    bool m_canSubmit = false;
    bool m_copied = false;
};

} // namespace cadro::history
