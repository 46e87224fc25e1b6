#pragma once

#include "Cadro/home/HomeSales.h"
#include "Cadro/home/HomeSkills.h"
#include "Cadro/home/HomeThreeC.h"
#include "Cadro/home/HomeWeekStats.h"
#include "Cadro/toolkit/Presenter.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/history/HomeResponse.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace cadro {
struct User;
}

namespace cadro::shell {
class DesktopController;
}

namespace cadro::home {

// The home page's one object: everything the page and its cards show, derived from the
// panel model's caches and the signed-in user, and the page's two tasks.
//
// The page sets `onScreen` while it shows. Home counts as seen while the page is on
// screen, the main panel is open on the app, and the panel shows the home section with
// nothing pushed. Each time it becomes seen the personalization record is fetched once;
// while it is seen and the latest call's 3C analysis is "pending", the home data are
// fetched every 5 s on the desktop's clock (the first 5 s after it became seen, or after
// the analysis turned pending). Leaving, pushing a page or closing the panel stops both.
// A poll answer equal to the cached value changes nothing (the panel model keeps equal
// values silently, and each property here notifies only on a real change).
//
// "Now" and the zone come from a time source, the system's unless a test sets one. Main
// thread only.
class HomeModel : public toolkit::Presenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged FINAL)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged FINAL)
    Q_PROPERTY(QString greeting READ greeting NOTIFY greetingChanged FINAL)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged FINAL)
    Q_PROPERTY(bool showsLoadFailure READ showsLoadFailure NOTIFY showsLoadFailureChanged FINAL)
    Q_PROPERTY(bool isAnalysisPending READ isAnalysisPending NOTIFY isAnalysisPendingChanged FINAL)
    Q_PROPERTY(bool showsReviewPrompt READ showsReviewPrompt NOTIFY showsReviewPromptChanged FINAL)
    Q_PROPERTY(QString reviewTitle READ reviewTitle NOTIFY reviewTitleChanged FINAL)
    Q_PROPERTY(cadro::home::HomeThreeC threeC READ threeC NOTIFY threeCChanged FINAL)
    Q_PROPERTY(cadro::home::HomeSales sales READ sales NOTIFY salesChanged FINAL)
    Q_PROPERTY(bool showsSkills READ showsSkills NOTIFY showsSkillsChanged FINAL)
    Q_PROPERTY(cadro::home::HomeSkills skills READ skills NOTIFY skillsChanged FINAL)
    Q_PROPERTY(cadro::home::HomeWeekStats week READ week NOTIFY weekChanged FINAL)

public:
    // What the page shows under its title: the loading placeholder, the failure alone, or
    // the cards (with the failure of a later reload below them).
    enum class Body { Skeleton, Failure, Cards };
    Q_ENUM(Body)

    struct TimeSource {
        std::function<QDateTime()> now;
        QTimeZone zone;
    };

    static constexpr std::chrono::seconds pollInterval{5};

    explicit HomeModel(QObject *parent = nullptr);
    ~HomeModel() override;

    shell::DesktopController *desktop() const;
    void setDesktop(shell::DesktopController *desktop);
    bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);
    void setTimeSource(TimeSource source);

    // Whether home is seen (see above): the condition the tasks run under.
    bool isSeen() const;
    // Whether a poll runs (asleep or fetching).
    bool isPolling() const { return m_pollCancel.has_value(); }

    QString greeting() const;
    Body body() const;
    bool showsLoadFailure() const;
    bool isAnalysisPending() const;
    bool showsReviewPrompt() const;
    QString reviewTitle() const;
    HomeThreeC threeC() const;
    HomeSales sales() const;
    bool showsSkills() const;
    HomeSkills skills() const;
    HomeWeekStats week() const;

    // The review prompt: the latest meeting's detail in review, moving forward.
    Q_INVOKABLE void openReview();
    // "All meetings": the meetings section, moving forward.
    Q_INVOKABLE void showMeetings();
    // "Start Sales".
    Q_INVOKABLE void startSales();

    // --- The rules, on their own ---------------------------------------------------------

    // "Good morning" from 5 to 11, "Good afternoon" from 12 to 17, "Good evening" otherwise
    // (the hour in `zone`), with ", " and the name when there is one.
    static QString greetingFor(const QDateTime &now, const QTimeZone &zone, const std::optional<QString> &firstName);
    // The first space-separated piece of the name, else the first piece of the address
    // before an "@"; none without either (or without a user).
    static std::optional<QString> firstNameOf(const std::optional<User> &user);
    // The latest call's analysis is exactly "pending".
    static bool isPending(const std::optional<HomeResponse> &home);

signals:
    void desktopChanged();
    void onScreenChanged();
    void greetingChanged();
    void bodyChanged();
    void showsLoadFailureChanged();
    void isAnalysisPendingChanged();
    void showsReviewPromptChanged();
    void reviewTitleChanged();
    void threeCChanged();
    void salesChanged();
    void showsSkillsChanged();
    void skillsChanged();
    void weekChanged();

private:
    void followSource(QObject &source) override;
    // Starts or stops the tasks after any change of what they depend on.
    void update() override;
    void stopTasks();
    void restartPoll();
    static QCoro::Task<> poll(QPointer<HomeModel> self, quint64 run, CancellationToken token);
    // The followed desktop (the presenter's source), or null.
    shell::DesktopController *followed() const;

    bool m_onScreen = false;
    TimeSource m_time;
    // What the tasks last ran under: the poll restarts when the pending flag changes.
    bool m_seen = false;
    bool m_pollKey = false;
    // Bumped whenever the running poll must end; the poll checks it after every wait.
    quint64 m_pollRun = 0;
    std::optional<CancellationSource> m_pollCancel;
};

} // namespace cadro::home
