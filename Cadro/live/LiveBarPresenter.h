#pragma once

#include "Cadro/live/LivePresenter.h"
#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveFailure.h"
#include "CadroCore/live/LivePhase.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::live {

class LiveController;

// What the live bar shows, derived from the live controller and its session on each read:
// the row of the phase and the texts and counters of that row. The bar only lays them out.
class LiveBarPresenter : public LivePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Row row READ row NOTIFY rowChanged FINAL)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged FINAL)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY modeTitleChanged FINAL)
    Q_PROPERTY(QString modeToolTip READ modeToolTip NOTIFY modeToolTipChanged FINAL)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged FINAL)
    Q_PROPERTY(QString flashLabel READ flashLabel NOTIFY flashLabelChanged FINAL)
    Q_PROPERTY(int signalCount READ signalCount NOTIFY signalCountChanged FINAL)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY pinnedCountChanged FINAL)
    Q_PROPERTY(QString pinnedToolTip READ pinnedToolTip CONSTANT FINAL)
    Q_PROPERTY(QString expandSymbol READ expandSymbol NOTIFY expandSymbolChanged FINAL)
    Q_PROPERTY(QString expandToolTip READ expandToolTip NOTIFY expandToolTipChanged FINAL)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged FINAL)
    Q_PROPERTY(QString endTitle READ endTitle NOTIFY endTitleChanged FINAL)
    Q_PROPERTY(QString completionText READ completionText NOTIFY completionTextChanged FINAL)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged FINAL)

public:
    // The row of each phase; None shows nothing.
    enum class Row { None, Connecting, Working, ConfirmEnd, Ending, Complete, Cancelled, Failed };
    Q_ENUM(Row)

    using LivePresenter::LivePresenter;

    Row row() const;
    QString elapsedText() const;
    QString modeTitle() const;
    QString modeToolTip() const;
    bool listening() const;
    QString statusText() const;
    QString flashLabel() const;
    int signalCount() const;
    int pinnedCount() const;
    static QString pinnedToolTip();
    QString expandSymbol() const;
    QString expandToolTip() const;
    bool expanded() const;
    QString endTitle() const;
    QString completionText() const;
    QString failureText() const;

    // --- The rules, on their own ---------------------------------------------------------

    static Row rowFor(const LivePhase &phase, bool dismissed, bool confirmingEnd);
    // The live mode while a session is under way, else the chosen one; "Sales" when unknown.
    static QString modeTitleFor(LivePhase::Kind phase, const QString &mode, const QString &liveMode);
    // "Live", then "AI active" while listening, then the language's short code.
    static QString statusTextFor(bool listening, const std::optional<LanguageState> &language);
    // "en-US" gives "EN": the first non-empty piece between "-", upper-cased.
    static QString shortCode(const QString &language);
    // "Session complete · N min", N the rounded minutes and at least 1.
    static QString completionTextFor(qint64 durationSeconds);
    // What became of the call after a failure: the end call still under way (or never
    // made), done, or given up.
    enum class CallRecord { Pending, Saved, Unsaved };
    // The failure's text; all but start and end failures note what became of the call.
    static QString failureTextFor(const LiveFailure &failure, CallRecord call);

signals:
    void rowChanged();
    void elapsedTextChanged();
    void modeTitleChanged();
    void modeToolTipChanged();
    void listeningChanged();
    void statusTextChanged();
    void flashLabelChanged();
    void signalCountChanged();
    void pinnedCountChanged();
    void expandSymbolChanged();
    void expandToolTipChanged();
    void expandedChanged();
    void endTitleChanged();
    void completionTextChanged();
    void failureTextChanged();

private:
    void follow(LiveController &controller) override;
};

} // namespace cadro::live
