#pragma once

#include "Cadro/practice/PracticeLiveControls.h"
#include "Cadro/practice/PracticeOrbFrames.h"
#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/practice/PracticePhase.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeStatus.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::practice {

class PracticeController;

// The live practice page's object: from the practice controller's session it derives the
// block the phase shows (the call, the wait for feedback or the failure), the header, the
// status line, the orb's status and the controls; it holds the page's one piece of view
// state, whether the footer asks to end; and it offers the page's verbs. Derived values
// notify only on a real change (toolkit::Presenter); the rules are static functions,
// tested as tables.
//
// Main thread only. The page makes it inline, so the question lives as long as the page:
//
//     PracticeLiveModel { id: live; practice: page.practice }
class PracticeLiveModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practice WRITE setPractice NOTIFY practiceChanged FINAL)
    Q_PROPERTY(bool confirmingEnd READ confirmingEnd NOTIFY confirmingEndChanged FINAL)
    Q_PROPERTY(Block block READ block NOTIFY blockChanged FINAL)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failureMessageChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged FINAL)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged FINAL)
    Q_PROPERTY(cadro::practice::PracticeOrbFrames::Status orbStatus READ orbStatus NOTIFY orbStatusChanged FINAL)
    Q_PROPERTY(QString muteTitle READ muteTitle NOTIFY muteTitleChanged FINAL)
    Q_PROPERTY(bool muteEnabled READ muteEnabled NOTIFY muteEnabledChanged FINAL)
    Q_PROPERTY(QString endTitle READ endTitle NOTIFY endTitleChanged FINAL)

public:
    // What the page's content shows.
    enum Block {
        Call,    // starting or live: the orb, the status, the transcript and the controls
        Waiting, // ending: the wait for feedback
        Failure, // failed: the reason and the way back
    };
    Q_ENUM(Block)

    explicit PracticeLiveModel(QObject *parent = nullptr);

    PracticeController *practice() const;
    void setPractice(PracticeController *practice);
    bool confirmingEnd() const { return m_confirmingEnd; }

    // --- Derived values ----------------------------------------------------------------------

    Block block() const;
    QString failureMessage() const;
    QString title() const;
    QString elapsedText() const;
    QString statusLine() const;
    PracticeOrbFrames::Status orbStatus() const;
    QString muteTitle() const { return controls().muteTitle; }
    bool muteEnabled() const { return controls().muteEnabled; }
    QString endTitle() const { return controls().endTitle; }

    // --- Verbs ---------------------------------------------------------------------------------

    // Mutes or unmutes the microphone.
    Q_INVOKABLE void toggleMute();
    // Cancels a practice still starting at once; otherwise asks whether to end it.
    Q_INVOKABLE void endOrCancel();
    // Takes the question back.
    Q_INVOKABLE void keepGoing();
    // Ends the practice for feedback; the ending runs on when the page goes.
    Q_INVOKABLE void confirmEnd();
    // Leaves a failed practice for the setup page; the phase stays failed.
    Q_INVOKABLE void backToSetup();

    // --- Rules -------------------------------------------------------------------------------

    static Block blockFor(PracticePhase::Kind phase);
    // "Connecting…" while starting, else the words of the buyer's turn.
    static QString statusLineFor(PracticePhase::Kind phase, PracticeStatus status);
    // m:ss of the whole seconds (a negative time reads 0:00); minutes go past 59.
    static QString formatPracticeElapsed(double seconds);
    // The spinning arc while connecting, else the session's status.
    static PracticeStatus orbStatusFor(PracticePhase::Kind phase, PracticeStatus status);
    static PracticeLiveControls controlsFor(PracticePhase::Kind phase, bool micMuted);
    static QString titleFor(const std::optional<PracticeScenario> &scenario);

signals:
    void practiceChanged();
    void confirmingEndChanged();
    void blockChanged();
    void failureMessageChanged();
    void titleChanged();
    void elapsedTextChanged();
    void statusLineChanged();
    void orbStatusChanged();
    void muteTitleChanged();
    void muteEnabledChanged();
    void endTitleChanged();

private:
    void followSource(QObject &source) override;
    PracticeLiveControls controls() const;
    void setConfirmingEnd(bool confirming);

    bool m_confirmingEnd = false;
};

} // namespace cadro::practice
