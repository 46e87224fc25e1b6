/*
 * Builds the notice window from QML, places it, and takes it away again by timeout, by dismissal
 * or by its button. A window belongs to m_window while on show; when the time runs out, fadeOut
 * moves it to m_fading, which leaves m_window free for a new notice. Two cancellation sources keep
 * these stages apart: m_dismissTask covers the wait of the current notice, while m_lifetime covers
 * the fades and is cancelled only in the destructor.
 */
#include "Cadro/shell/HiddenBarNotice.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace cadro::shell {

// The engine is not owned: once it is destroyed the pointer reads null, and show stops after
// removing the old notice.
HiddenBarNotice::HiddenBarNotice(QQmlEngine *engine, std::shared_ptr<LiveClock> clock, QObject *parent)
    : QObject(parent), m_engine(engine), m_clock(std::move(clock))
{
}

void HiddenBarNotice::LaterDeleter::operator()(QQuickWindow *window) const
{
    // Hidden at once, since the deletion itself waits for the event loop.
    window->hide();
    window->deleteLater();
}

HiddenBarNotice::~HiddenBarNotice()
{
    // Not from a click of the window's own: deleted at once.
    delete m_window.release();
    for (WindowPtr &window : m_fading)
        delete window.release();
    // Wakes the sleeping tasks, which find the notice gone.
    m_lifetime.cancel();
    if (m_dismissTask)
        m_dismissTask->cancel();
}

// The tray icon is named only when show was given its rectangle.
QString HiddenBarNotice::bodyText(bool pointsAtIcon)
{
    return pointsAtIcon ? QStringLiteral("The bar is hidden. Bring it back from the CADRO icon in the system tray, "
                                         "or press Ctrl+Shift+W.")
                        : QStringLiteral("The bar is hidden. Press Ctrl+Shift+W or open CADRO again to bring it back.");
}

QList<NoticeScreen> HiddenBarNotice::applicationScreens()
{
    QList<NoticeScreen> screens;
    QScreen *main = QGuiApplication::primaryScreen();
    if (main)
        screens.append(NoticeScreen{main->geometry(), main->availableGeometry()});
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != main)
            screens.append(NoticeScreen{screen->geometry(), screen->availableGeometry()});
    }
    return screens;
}

void HiddenBarNotice::show(const std::optional<QRect> &anchor, BarTheme appearance, std::function<void()> onShowBar)
{
    // Comes before every early return, so the old notice goes even when no new one can be made.
    dismiss();
    if (!m_engine)
        return;
    const QList<NoticeScreen> available = screens();
    // Placed by the window's size, which needs the window: a first placement only tells
    // whether the arrow points up or down; neither depends on the size.
    const bool pointsAtIcon = anchor.has_value();
    const auto side = placeNotice(anchor, QSize(), available, 0);
    if (!side)
        return; // no screen to show it on

    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Shell/HiddenBarNoticeWindow.qml")));
    // Qt 6.4 crashes when a component that failed to load is asked for an object.
    if (!component.isReady())
        return;
    // Held by a plain owner until the cast succeeds, so a root object that is not a window is
    // deleted on return.
    std::unique_ptr<QObject> created(component.createWithInitialProperties({
        {QStringLiteral("notice"), QVariant::fromValue(this)},
        {QStringLiteral("pointsAtIcon"), pointsAtIcon},
        {QStringLiteral("belowIcon"), side->belowIcon},
        {QStringLiteral("title"), kTitle},
        {QStringLiteral("body"), bodyText(pointsAtIcon)},
        {QStringLiteral("dark"), appearance == BarTheme::Dark},
    }));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window)
        return;
    created.release();
    m_window.reset(window);
    m_onShowBar = std::move(onShowBar);

    // Same anchor and screens as the first placement, which gave a result; only the size is new.
    const auto placement = placeNotice(anchor, window->size(), available, 0);
    window->setPosition(placement->origin);
    window->show();
    window->setProperty("shown", true); // fades in
    emit shown(window);

    m_dismissTask = std::make_unique<CancellationSource>();
    dismissLater(m_dismissTask->token());
}

QCoro::Task<> HiddenBarNotice::dismissLater(CancellationToken token)
{
    QPointer<HiddenBarNotice> self(this);
    std::shared_ptr<LiveClock> clock = m_clock;
    const bool slept = co_await clock->sleep(kShownFor, token);
    // The token is checked as well as the sleep's result, since a cancel may come after the sleep
    // has finished but before this task resumes.
    if (!slept || !self || token.isCancelled())
        co_return;
    fadeOut();
}

QCoro::Task<> HiddenBarNotice::fadeOut()
{
    if (!m_window)
        co_return;
    m_window->setProperty("shown", false);
    m_fading.push_back(std::move(m_window));
    // Kept only to find the entry again after the wait, never dereferenced: other fades may have
    // ended by then.
    QQuickWindow *fading = m_fading.back().get();

    QPointer<HiddenBarNotice> self(this);
    std::shared_ptr<LiveClock> clock = m_clock;
    co_await clock->sleep(kFadeOut, m_lifetime.token());
    if (!self)
        co_return;
    m_fading.remove_if([fading](const WindowPtr &w) { return w.get() == fading; });
}

void HiddenBarNotice::dismiss()
{
    if (m_dismissTask) {
        m_dismissTask->cancel();
        m_dismissTask.reset();
    }
    m_window.reset();
}

void HiddenBarNotice::showBar()
{
    // Copied because the action may call show, which would replace m_onShowBar while it is still
    // running.
    std::function<void()> action = m_onShowBar;
    dismiss();
    if (action)
        action();
}

} // namespace cadro::shell
