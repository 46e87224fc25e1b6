#pragma once

#include "CadroCore/live/LivePhase.h"
#include "CadroCore/live/LiveSession.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::test {

// The object the worked example's page talks to, as a page talks to its feature's object:
// what the page shows, each value a property with its own notice sent only when the value
// really changes; the session, for the list models the page makes; and the verbs the page
// calls, whose outcome comes back through those properties. Owned in C++ (by
// ExampleDesktop, as the desktop controller owns a feature) and handed to the page as a
// required property.
class ExampleLive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the example's desktop")
    Q_PROPERTY(cadro::LiveSession *session READ session CONSTANT FINAL)
    Q_PROPERTY(QString phaseTitle READ phaseTitle NOTIFY phaseTitleChanged FINAL)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged FINAL)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged FINAL)
    Q_PROPERTY(bool canEnd READ canEnd NOTIFY canEndChanged FINAL)
    // Empty unless the session failed.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failureMessageChanged FINAL)
    // Empty until the server sent an overview.
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged FINAL)

public:
    explicit ExampleLive(LiveSession &session, QObject *parent = nullptr);

    LiveSession *session() const { return &m_session; }
    QString phaseTitle() const { return m_phaseTitle; }
    QString elapsedText() const { return m_elapsedText; }
    bool canStart() const { return m_canStart; }
    bool canEnd() const { return m_canEnd; }
    QString failureMessage() const { return m_failureMessage; }
    QString summary() const { return m_summary; }

    // The page's heading for each phase.
    static QString titleFor(LivePhase::Kind kind);
    // Whole seconds elapsed, rounded down: "31 s".
    static QString elapsedTextFor(double seconds);

    Q_INVOKABLE void start();
    Q_INVOKABLE void end();

signals:
    void phaseTitleChanged();
    void elapsedTextChanged();
    void canStartChanged();
    void canEndChanged();
    void failureMessageChanged();
    void summaryChanged();

private:
    // Reads the session again; each value that changed sends its notice.
    void follow();

    LiveSession &m_session;
    QString m_phaseTitle;
    QString m_elapsedText;
    bool m_canStart = false;
    bool m_canEnd = false;
    QString m_failureMessage;
    QString m_summary;
};

} // namespace cadro::test
