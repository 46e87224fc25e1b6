#pragma once

#include "Cadro/shell/DesktopState.h"
#include "Cadro/shell/NoticePlacement.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>

class QQmlEngine;
#include <QQuickWindow>

namespace cadro::shell {

// The small window that tells the user the application still runs after the bar was
// hidden (HiddenBarNoticeWindow.qml): a title, how to bring the bar back, "Show bar", and
// an arrow at the tray icon when its place is known. It fades in, and out by itself
// after 8 s on the clock; `dismiss` removes it at once. It never takes focus.
//
// Main thread only. The notice knows nothing of the bar: `show` is told where the icon
// is, which appearance to take and what "Show bar" does. A notice that is fading out is
// left alone by later calls and closes when its fade ends.
class HiddenBarNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the status item")

public:
    static constexpr LiveClock::Duration kShownFor = std::chrono::seconds(8);
    static constexpr LiveClock::Duration kFadeOut = std::chrono::milliseconds(300);
    static inline const QString kTitle = QStringLiteral("CADRO is still running");

    // `engine` must import Cadro.Shell. The screens default to the application's.
    HiddenBarNotice(QQmlEngine *engine, std::shared_ptr<LiveClock> clock, QObject *parent = nullptr);
    ~HiddenBarNotice() override;

    // The line under the title: naming the tray icon only when the notice points at it.
    static QString bodyText(bool pointsAtIcon);
    // The application's screens, the main one first.
    static QList<NoticeScreen> applicationScreens();

    // Replaces any notice on show with a new one, placed by the tray icon's rectangle
    // (none: the top-right corner of the main screen). Shows nothing without a screen.
    void show(const std::optional<QRect> &anchor, BarTheme appearance, std::function<void()> onShowBar);
    // Removes the notice on show, without a fade.
    void dismiss();

    // The window on show or fading in; null when none.
    QQuickWindow *window() const { return m_window.get(); }
    // Windows still fading out.
    int fadingCount() const { return int(m_fading.size()); }

    // "Show bar": removes the notice, then runs the action `show` was given.
    Q_INVOKABLE void showBar();

    // Where the screens come from; tests give their own.
    std::function<QList<NoticeScreen>()> screens = &HiddenBarNotice::applicationScreens;

signals:
    // A new notice window is on screen.
    void shown(QQuickWindow *window);

private:
    // Windows go at the next turn of the event loop: "Show bar" removes the window whose
    // button is still handling the click.
    struct LaterDeleter {
        void operator()(QQuickWindow *window) const;
    };
    using WindowPtr = std::unique_ptr<QQuickWindow, LaterDeleter>;

    QCoro::Task<> dismissLater(CancellationToken token);
    QCoro::Task<> fadeOut();

    QPointer<QQmlEngine> m_engine;
    std::shared_ptr<LiveClock> m_clock;
    CancellationSource m_lifetime;
    WindowPtr m_window;
    std::unique_ptr<CancellationSource> m_dismissTask;
    std::function<void()> m_onShowBar;
    std::list<WindowPtr> m_fading;
};

} // namespace cadro::shell
