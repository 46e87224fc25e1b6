#pragma once

#include "CadroCore/common/ConnectionSet.h"

#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveSummary.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cadro::live {

class LiveController;

// The texts of the expanded live panel, derived from the live controller and its session
// on each read: the suggestions tab's title, the footer's status line, the latest
// transcript lines and the text "Copy" puts on the clipboard.
class LivePanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_PROPERTY(cadro::live::LiveController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    Q_PROPERTY(QString suggestionsTitle READ suggestionsTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed FINAL)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed FINAL)
    // The last four final lines, oldest first, each as "speaker" and "text".
    Q_PROPERTY(QList<cadro::TranscriptLine> latestLines READ latestLines NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint CONSTANT FINAL)

public:
    static constexpr int latestLineCount = 4;

    using QObject::QObject;

    LiveController *controller() const { return m_controller; }
    void setController(LiveController *controller);

    QString suggestionsTitle() const;
    QString statusLine() const;
    bool hasSummary() const;
    QList<TranscriptLine> latestLines() const;
    static QString hint();
    // What "Copy" puts on the clipboard.
    QString copyText() const;
    // Clears the clipboard and puts copyText() on it as plain text.
    Q_INVOKABLE void copyToPasteboard() const;
    Q_INVOKABLE void selectTab(int tab) const;

    // --- The rules, on their own ---------------------------------------------------------

    // "AI active" or "Live", the language's short code when there is one, the count.
    static QString statusLineFor(bool listening, const std::optional<LanguageState> &language, qsizetype signalCount);
    // The summary with its sections, else the latest transcript, else empty.
    static QString copyTextFor(const std::optional<LiveSummary> &summary, const QList<TranscriptLine> &transcript,
                               const std::function<QString(std::optional<qint64>)> &speakerLabel);

signals:
    void controllerChanged();
    void changed();

private:
    QPointer<LiveController> m_controller;
    ConnectionSet m_followed;
};

} // namespace cadro::live
