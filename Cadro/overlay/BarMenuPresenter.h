#pragma once

#include "Cadro/overlay/DesktopPresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// The rows of the bar's "More" menu, derived from the desktop controller on each read:
// which rows show for the sign-in state, the user's e-mail confirmation and the live
// phase, which are enabled, and what each one does. The menu view lays the rows out and
// hands every choice to `trigger`. Main thread only.
class BarMenuPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged FINAL)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged FINAL)
    Q_PROPERTY(bool showsResend READ showsResend NOTIFY showsResendChanged FINAL)
    Q_PROPERTY(bool showsEndSession READ showsEndSession NOTIFY showsEndSessionChanged FINAL)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY signOutEnabledChanged FINAL)
    Q_PROPERTY(QString setupTitle READ setupTitle NOTIFY setupTitleChanged FINAL)
    Q_PROPERTY(QString hideShortcut READ hideShortcut CONSTANT FINAL)
    Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT FINAL)

public:
    // Every row of the menu, in menu order. Email is a line of text, not a choice.
    enum class Action {
        Home,
        Meetings,
        Practice,
        Templates,
        Settings,
        Email,
        ResendConfirmation,
        EndSession,
        SignOut,
        SetupOrSignIn,
        HideBar,
        Quit,
    };
    Q_ENUM(Action)

    // One shown row, as the menu lists it; a divider has no action.
    struct Row {
        bool divider = false;
        Action action = Action::Home;
        QString title;
        bool enabled = true;
        QString shortcut;

        bool operator==(const Row &) const = default;
    };

    using DesktopPresenter::DesktopPresenter;

    bool signedIn() const;
    // The signed-in user's address; empty when nobody is signed in.
    QString email() const;
    bool showsResend() const;
    // While connecting or live: the meeting can still be ended from here.
    bool showsEndSession() const;
    // Signing out waits until no meeting is connecting, live or ending.
    bool signOutEnabled() const;
    // The signed-out row: "Sign in…" once set-up is finished, else "Continue setup…".
    QString setupTitle() const;
    static QString hideShortcut();
    static QString quitShortcut();

    // The rows shown now, dividers included, in menu order.
    QList<Row> rows() const;
    static QString titleOf(Action action);

    // Runs a row's action; a row that is not shown or not enabled does nothing, and so
    // does the e-mail line.
    Q_INVOKABLE void trigger(cadro::overlay::BarMenuPresenter::Action action);

signals:
    void signedInChanged();
    void emailChanged();
    void showsResendChanged();
    void showsEndSessionChanged();
    void signOutEnabledChanged();
    void setupTitleChanged();

private:
    void follow(shell::DesktopController &desktop) override;
    void openSetupOrSignIn();
};

} // namespace cadro::overlay
