/*
 * Derives the live panel's texts from the controller's session each time they are read, keeping no
 * copy of its own. The tracked session signals prompt the properties to be read again. Instance
 * getters cope with a missing controller and pass plain values to the static functions, which hold
 * the wording rules. Copying runs from the session through copyTextFor to the clipboard.
 */
#include "Cadro/live/LivePanelPresenter.h"

#include "Cadro/live/LiveBarPresenter.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/toolkit/KeyNames.h"
#include "CadroCore/live/TextTrim.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cadro::live {

void LivePanelPresenter::follow(LiveController &controller)
{
    // A getter that starts reading other session state needs that state's signal in this list, or
    // its property can go stale.
    track(controller.session(),
          {&LiveSession::liveSignalsChanged, &LiveSession::serverStatusChanged, &LiveSession::languageChanged,
           &LiveSession::summaryChanged, &LiveSession::transcriptChanged, &LiveSession::speakerNamesChanged});
}

QString LivePanelPresenter::suggestionsTitle() const
{
    const qsizetype count = controller() ? controller()->session().liveSignals().size() : 0;
    return QStringLiteral("Suggestions · %1").arg(count);
}

QString LivePanelPresenter::statusLine() const
{
    // Without a controller the line reads "Live · 0 suggestions".
    if (!controller())
        return statusLineFor(false, std::nullopt, 0);
    const LiveSession &session = controller()->session();
    return statusLineFor(session.isListening(), session.language(), session.liveSignals().size());
}

bool LivePanelPresenter::hasSummary() const
{
    return controller() && controller()->session().summary() && !controller()->session().summary()->isEmpty();
}

QList<SummarySection> LivePanelPresenter::summarySections() const
{
    if (!controller() || !controller()->session().summary())
        return {};
    return controller()->session().summary()->sections();
}

QList<TranscriptLine> LivePanelPresenter::latestLines() const
{
    if (!controller())
        return {};
    const QList<TranscriptLine> &lines = controller()->session().transcript();
    // With 6 lines the slice starts at 2 and keeps the last 4; with 3 the difference is -1, which
    // max raises to 0.
    return lines.mid(std::max<qsizetype>(0, lines.size() - latestLineCount));
}

QString LivePanelPresenter::hint()
{
    const QString keys = toolkit::KeyNames::modifier() + QLatin1Char('+') + toolkit::KeyNames::shift() + QLatin1Char('+');
    return keys + QStringLiteral("Space collapse · ") + keys + QStringLiteral("P pin · ") + keys
           + QStringLiteral("E end");
}

QString LivePanelPresenter::copyText() const
{
    if (!controller())
        return {};
    const LiveSession &session = controller()->session();
    // The lambda borrows the session by reference, which holds because copyTextFor calls it only
    // before returning.
    return copyTextFor(session.summary(), session.transcript(),
                       [&session](std::optional<qint64> speaker) { return session.speakerLabel(speaker); });
}

void LivePanelPresenter::copyToPasteboard() const
{
    const QString text = copyText();
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Leaving before clear() keeps the clipboard's present content when there is nothing to copy.
    // The cast yields null without a GUI application, which the clipboard needs.
    if (text.isEmpty() || !app)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void LivePanelPresenter::selectTab(LiveController::Tab tab) const
{
    if (controller())
        controller()->setTab(tab);
}

QString LivePanelPresenter::statusLineFor(bool listening, const std::optional<LanguageState> &language,
                                          qsizetype signalCount)
{
    QStringList parts{listening ? QStringLiteral("AI active") : QStringLiteral("Live")};
    if (language) {
        // An empty code is left out entirely, so the join puts no doubled separator in the line.
        if (const QString code = LiveBarPresenter::shortCode(language->language); !code.isEmpty())
            parts.append(code);
    }
    parts.append(QStringLiteral("%1 suggestion%2").arg(signalCount).arg(signalCount == 1 ? "" : "s"));
    return parts.join(QStringLiteral(" · "));
}

QString LivePanelPresenter::copyTextFor(const std::optional<LiveSummary> &summary,
                                        const QList<TranscriptLine> &transcript,
                                        const std::function<QString(std::optional<qint64>)> &speakerLabel)
{
    QStringList lines;
    // A summary that exists but is empty falls through to the transcript.
    if (summary && !summary->isEmpty()) {
        if (summary->overview)
            lines.append(*summary->overview);
        for (const SummarySection &section : summary->sections()) {
            // This newline adds to the one from the join, leaving a blank line above each title.
            lines.append(QLatin1Char('\n') + section.title);
            for (const QString &item : section.items)
                lines.append(QStringLiteral("• ") + item);
        }
    } else {
        for (const TranscriptLine &line : transcript.mid(std::max<qsizetype>(0, transcript.size() - latestLineCount)))
            lines.append(speakerLabel(line.speaker) + QStringLiteral(": ") + line.text);
    }
    // Trimming drops the leading newline left when the first section has no overview above it.
    return trimWhiteSpaceAndLineBreaks(lines.join(QLatin1Char('\n')));
}

} // namespace cadro::live
