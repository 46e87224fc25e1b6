#pragma once

#include "Cadro/live/LiveController.h"
#include "Cadro/live/LivePresenter.h"
#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveSummary.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cadro::live {

// The texts of the expanded live panel, derived from the live controller and its session
// on each read: the suggestions tab's title, the footer's status line, the summary's
// sections, the latest transcript lines and the text "Copy" puts on the clipboard.
class LivePanelPresenter : public LivePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString suggestionsTitle READ suggestionsTitle NOTIFY suggestionsTitleChanged FINAL)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged FINAL)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY hasSummaryChanged FINAL)
    // The summary's titled lists that hold items, in their order (LiveSummary::sections()).
    Q_PROPERTY(QList<cadro::SummarySection> summarySections READ summarySections NOTIFY summarySectionsChanged FINAL)
    // The last four final lines, oldest first, each as "speaker" and "text".
    Q_PROPERTY(QList<cadro::TranscriptLine> latestLines READ latestLines NOTIFY latestLinesChanged FINAL)
    Q_PROPERTY(QString hint READ hint CONSTANT FINAL)

public:
    static constexpr int latestLineCount = 4;

    using LivePresenter::LivePresenter;

    QString suggestionsTitle() const;
    QString statusLine() const;
    bool hasSummary() const;
    QList<SummarySection> summarySections() const;
    QList<TranscriptLine> latestLines() const;
    static QString hint();
    // What "Copy" puts on the clipboard.
    QString copyText() const;
    // Clears the clipboard and puts copyText() on it as plain text.
    Q_INVOKABLE void copyToPasteboard() const;
    Q_INVOKABLE void selectTab(cadro::live::LiveController::Tab tab) const;

    // --- The rules, on their own ---------------------------------------------------------

    // "AI active" or "Live", the language's short code when there is one, the count.
    static QString statusLineFor(bool listening, const std::optional<LanguageState> &language, qsizetype signalCount);
    // The summary with its sections, else the latest transcript, else empty.
    static QString copyTextFor(const std::optional<LiveSummary> &summary, const QList<TranscriptLine> &transcript,
                               const std::function<QString(std::optional<qint64>)> &speakerLabel);

signals:
    void suggestionsTitleChanged();
    void statusLineChanged();
    void hasSummaryChanged();
    void summarySectionsChanged();
    void latestLinesChanged();

private:
    void follow(LiveController &controller) override;
};

} // namespace cadro::live
