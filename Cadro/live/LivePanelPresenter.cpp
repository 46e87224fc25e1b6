#include "Cadro/live/LivePanelPresenter.h"

#include "Cadro/live/LiveBarPresenter.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/toolkit/KeyNames.h"
#include "CadroCore/live/TextTrim.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cadro::live {

void LivePanelPresenter::setController(LiveController *controller)
{
    if (controller == m_controller)
        return;
    m_followed.clear();
    m_controller = controller;
    if (controller)
        m_followed.follow(&controller->session(),
                          {&LiveSession::liveSignalsChanged, &LiveSession::serverStatusChanged,
                           &LiveSession::languageChanged, &LiveSession::summaryChanged,
                           &LiveSession::transcriptChanged, &LiveSession::speakerNamesChanged},
                          this, [this] { emit changed(); });
    emit controllerChanged();
    emit changed();
}

QString LivePanelPresenter::suggestionsTitle() const
{
    const qsizetype count = m_controller ? m_controller->session().liveSignals().size() : 0;
    return QStringLiteral("Suggestions · %1").arg(count);
}

QString LivePanelPresenter::statusLine() const
{
    if (!m_controller)
        return statusLineFor(false, std::nullopt, 0);
    const LiveSession &session = m_controller->session();
    return statusLineFor(session.isListening(), session.language(), session.liveSignals().size());
}

bool LivePanelPresenter::hasSummary() const
{
    return m_controller && m_controller->session().summary() && !m_controller->session().summary()->isEmpty();
}

QList<TranscriptLine> LivePanelPresenter::latestLines() const
{
    if (!m_controller)
        return {};
    const QList<TranscriptLine> &lines = m_controller->session().transcript();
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
    if (!m_controller)
        return {};
    const LiveSession &session = m_controller->session();
    return copyTextFor(session.summary(), session.transcript(),
                       [&session](std::optional<qint64> speaker) { return session.speakerLabel(speaker); });
}

void LivePanelPresenter::copyToPasteboard() const
{
    const QString text = copyText();
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (text.isEmpty() || !app)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void LivePanelPresenter::selectTab(int tab) const
{
    if (m_controller)
        m_controller->setTab(LiveController::Tab(tab));
}

QString LivePanelPresenter::statusLineFor(bool listening, const std::optional<LanguageState> &language,
                                          qsizetype signalCount)
{
    QStringList parts{listening ? QStringLiteral("AI active") : QStringLiteral("Live")};
    if (language) {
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
    if (summary && !summary->isEmpty()) {
        if (summary->overview)
            lines.append(*summary->overview);
        const std::pair<const char *, const QList<QString> *> sections[] = {
            {"Key points", &summary->keyPoints},
            {"Decisions", &summary->decisions},
            {"Open questions", &summary->openQuestions},
            {"Next steps", &summary->nextSteps},
        };
        for (const auto &[title, items] : sections) {
            if (items->isEmpty())
                continue;
            lines.append(QLatin1Char('\n') + QLatin1String(title));
            for (const QString &item : *items)
                lines.append(QStringLiteral("• ") + item);
        }
    } else {
        for (const TranscriptLine &line : transcript.mid(std::max<qsizetype>(0, transcript.size() - latestLineCount)))
            lines.append(speakerLabel(line.speaker) + QStringLiteral(": ") + line.text);
    }
    return trimWhiteSpaceAndLineBreaks(lines.join(QLatin1Char('\n')));
}

} // namespace cadro::live
