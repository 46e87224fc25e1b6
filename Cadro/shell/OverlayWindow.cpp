#include "Cadro/shell/OverlayWindow.h"

#include "Cadro/platform/CompositorProbe.h"
#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/platform/WorkspaceHint.h"
#include "Cadro/shell/DesktopController.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>

namespace cadro::shell {
namespace {

namespace overlay = platform::overlay;

// Without a compositor the window keeps this much around the hit regions, enough for the
// surfaces' shadows.
constexpr qreal kShadowRoom = 16;

QRect wholePixels(const QRectF &r)
{
    return QRect(qRound(r.x()), qRound(r.y()), std::max(1, qRound(r.width())), std::max(1, qRound(r.height())));
}

} // namespace

OverlayWindow::OverlayWindow(DesktopController &desktop, QQmlEngine &engine, const QUrl &root) : m_popups(*this)
{
    m_compositing = platform::isCompositorRunning();
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setTitle(QStringLiteral("Cadro"));
    if (m_compositing) {
        QSurfaceFormat surface = format();
        surface.setAlphaBufferSize(8);
        setFormat(surface);
    }
    setColor(Qt::transparent);
    m_keyRepeats = new platform::KeyRepeatMarker(*this);

    placeOnPrimaryScreen();
    loadRoot(engine, root, desktop);
    // Until the views report regions, every click passes through.
    applyGeometry();
    connect(&m_popups, &OverlayPopups::openChanged, this, &OverlayWindow::holdInput);
}

OverlayWindow::~OverlayWindow()
{
    if (m_settleAnimation)
        m_settleAnimation->stop();
    holdInput(false);
    // The root view binds to the controller: it goes while the controller is still whole.
    delete m_root;
}

void OverlayWindow::loadRoot(QQmlEngine &engine, const QUrl &url, DesktopController &desktop)
{
    QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        m_loadErrors = component.errorString();
        return;
    }
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("desktop"), QVariant::fromValue(&desktop)},
         {QStringLiteral("overlay"), QVariant::fromValue(this)}});
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        m_loadErrors = object ? QStringLiteral("the overlay's root view is not an item") : component.errorString();
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(m_root, QQmlEngine::CppOwnership);
    m_root->setParentItem(contentItem());
}

// --- Geometry ------------------------------------------------------------------------------

std::optional<platform::ScreenArea> OverlayWindow::areaOf(const QScreen *screen)
{
    if (!screen)
        return std::nullopt;
    return platform::ScreenArea{QRectF(screen->geometry()), QRectF(screen->availableGeometry())};
}

QList<platform::ScreenArea> OverlayWindow::screenAreas() const
{
    QList<platform::ScreenArea> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(*areaOf(screen));
    return areas;
}

void OverlayWindow::placeOnPrimaryScreen()
{
    const auto area = areaOf(QGuiApplication::primaryScreen());
    m_frame = overlay::placement(area ? std::optional(area->available) : std::nullopt);
}

QRectF OverlayWindow::visiblePart() const
{
    const QRectF whole(QPointF(0, 0), m_frame.size());
    QRectF box;
    for (const QRectF &region : m_hitRegions)
        box = box.united(region);
    box = box.adjusted(-kShadowRoom, -kShadowRoom, kShadowRoom, kShadowRoom).intersected(whole);
    // Nothing to show: a pixel in the corner, which the input shape leaves to the windows
    // below.
    return box.isEmpty() ? QRectF(0, 0, 1, 1) : box;
}

void OverlayWindow::applyGeometry()
{
    m_shownPart = m_compositing ? QRectF(QPointF(0, 0), m_frame.size()) : visiblePart();
    setGeometry(wholePixels(m_shownPart.translated(m_frame.topLeft())));
    if (m_root) {
        m_root->setPosition(-m_shownPart.topLeft());
        m_root->setSize(m_frame.size());
    }
    applyInputShape();
}

void OverlayWindow::applyInputShape()
{
    QList<QRectF> shape;
    shape.reserve(m_hitRegions.size());
    for (const QRectF &region : m_hitRegions)
        shape.append(region.translated(-m_shownPart.topLeft()));
    m_inputShape.apply(*this, shape);
}

void OverlayWindow::setFrameTop(qreal top)
{
    m_frame.moveTop(top);
    applyGeometry();
}

bool OverlayWindow::inHitRegion(const QPointF &global) const
{
    if (!isVisible())
        return false;
    // The input shape's margin counts: the window takes the pointer there too.
    constexpr qreal margin = platform::OverlayInputShape::margin;
    const QPointF local = global - m_frame.topLeft();
    return std::any_of(m_hitRegions.cbegin(), m_hitRegions.cend(), [&](const QRectF &region) {
        return region.adjusted(-margin, -margin, margin, margin).contains(local);
    });
}

void OverlayWindow::setPointerOutside(bool outside)
{
    if (outside == m_pointerOutside)
        return;
    m_pointerOutside = outside;
    emit pointerOutsideChanged();
}

void OverlayWindow::applyHitRegions(const QList<QRectF> &regions)
{
    m_hitRegions = regions;
    if (m_compositing)
        applyInputShape();
    else
        applyGeometry();
    // Regions that move or go away under a resting pointer send it no leave event: ask
    // where it is.
    setPointerOutside(!inHitRegion(QCursor::pos(screen())));

    std::optional<qreal> top;
    for (const QRectF &region : regions)
        top = top ? std::min(*top, region.top()) : region.top();
    if (top == m_contentTop)
        return;
    m_contentTop = top;
    settle();
}

// --- Dragging and settling ---------------------------------------------------------------------

bool OverlayWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_eventPointer = static_cast<QMouseEvent *>(event)->globalPosition();
        m_lastPressPointer = m_eventPointer;
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        m_eventPointer = static_cast<QMouseEvent *>(event)->globalPosition();
        setPointerOutside(!inHitRegion(m_eventPointer));
        break;
    case QEvent::Enter:
        setPointerOutside(!inHitRegion(static_cast<QEnterEvent *>(event)->globalPosition()));
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        setPointerOutside(true);
        break;
    default:
        break;
    }
    return QQuickWindow::event(event);
}

void OverlayWindow::dragPressed()
{
    // A drag handler only starts once the pointer has moved: the drag still runs from
    // where the button went down.
    m_pressPointer = m_lastPressPointer.value_or(m_eventPointer);
}

void OverlayWindow::dragMoved()
{
    if (!m_pressPointer)
        return;
    const QPointF pointer = m_eventPointer;
    const QPointF translation = pointer - *m_pressPointer;
    if (!m_drag.isActive() && translation.manhattanLength() < 1)
        return;
    // The user's hand wins over a settle still under way.
    if (m_settleAnimation) {
        m_settleAnimation->stop();
        m_settle.finished();
    }
    const QPointF origin = m_drag.changed(pointer, translation, m_frame.topLeft(), screenAreas(), areaOf(screen()),
                                          m_contentTop);
    m_frame.moveTopLeft(origin);
    applyGeometry();
}

void OverlayWindow::dragEnded()
{
    m_drag.ended();
    m_pressPointer.reset();
}

void OverlayWindow::settle()
{
    const auto target = m_settle.request(m_frame, m_contentTop, screenAreas(), areaOf(screen()),
                                         areaOf(QGuiApplication::primaryScreen()));
    if (!target)
        return;
    if (m_settleAnimation)
        m_settleAnimation->stop();

    auto *animation = new QVariantAnimation(this);
    animation->setDuration(int(overlay::settleDuration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const qreal from = m_frame.top(), to = *target;
    connect(animation, &QVariantAnimation::valueChanged, this, [this, animation, from, to] {
        setFrameTop(overlay::settleTopAt(from, to, std::chrono::milliseconds(animation->currentTime())));
    });
    connect(animation, &QVariantAnimation::finished, this, [this, to] {
        setFrameTop(to);
        m_settle.finished();
    });
    m_settleAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Menus ---------------------------------------------------------------------------------------

void OverlayWindow::holdInput(bool hold)
{
    // Outside the hit regions the pointer belongs to the windows below, and a bar window
    // never has the keyboard focus: only grabs let the click elsewhere and Escape reach
    // an open menu, as on any desktop. A grab that is refused (another client holds one)
    // leaves the menu to close from inside the window only.
    if (hold) {
        // The menus' own layer filters this window's events once a popup exists; the
        // filter installed last sees them first.
        installEventFilter(this);
        // The repeats of a held key are told before the menus see them, so that a held
        // Escape closes one menu.
        installEventFilter(m_keyRepeats);
        m_holdsPointer = isVisible() && setMouseGrabEnabled(true);
        m_holdsKeyboard = isVisible() && setKeyboardGrabEnabled(true);
        return;
    }
    if (m_holdsKeyboard) {
        setKeyboardGrabEnabled(false);
        // A hot key pressed meanwhile had its release taken by the grab (or lost when the
        // window hid): the hot keys must not take it for still held.
        platform::GlobalHotKey::forgetHeldKeys();
    }
    if (m_holdsPointer)
        setMouseGrabEnabled(false);
    m_holdsPointer = m_holdsKeyboard = false;
}

bool OverlayWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && closesMenus(event))
        return true;
    return QQuickWindow::eventFilter(watched, event);
}

bool OverlayWindow::isOnHitRegion(QPointF windowPoint) const
{
    // As the input shape has it: each region grown by its margin.
    const QPointF inFrame = windowPoint + m_shownPart.topLeft();
    constexpr qreal margin = platform::OverlayInputShape::margin;
    return std::any_of(m_hitRegions.cbegin(), m_hitRegions.cend(), [&](const QRectF &region) {
        return region.adjusted(-margin, -margin, margin, margin).contains(inFrame);
    });
}

bool OverlayWindow::closesMenus(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        if (!m_popups.isOpen())
            return false;
        const QPointF at = static_cast<QSinglePointEvent *>(event)->position();
        // Inside the window's regions the views decide (a press on the bar closes the
        // menu there); elsewhere the pointer is over another application, held by the
        // grab: the press closes the menus and clicks nothing.
        if (isOnHitRegion(at))
            return false;
        if (event->type() != QEvent::Wheel) {
            m_popups.closeAll();
            m_swallowsRelease = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_swallowsRelease)
            return false;
        m_swallowsRelease = false;
        return true;
    case QEvent::KeyPress: {
        const auto *press = static_cast<QKeyEvent *>(event);
        if (!m_popups.isOpen() || press->key() != Qt::Key_Escape)
            return false;
        // A held Escape closes one menu; its repeats go nowhere.
        if (!press->isAutoRepeat())
            m_popups.closeLast();
        return true;
    }
    default:
        return false;
    }
}

// --- Showing, focus and appearance ---------------------------------------------------------------

bool OverlayWindow::takesFocus() const
{
    return !flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void OverlayWindow::setTakesFocus(bool takes)
{
    if (takes != takesFocus())
        setFlag(Qt::WindowDoesNotAcceptFocus, !takes);
}

void OverlayWindow::setLevel(int level)
{
    // X11 knows one layer above ordinary windows; the bar and the panel both stay in it.
    m_level = level;
}

void OverlayWindow::setAppearance(BarTheme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit appearanceChanged();
}

void OverlayWindow::orderFrontRegardless()
{
    setTakesFocus(false);
    platform::showOnAllWorkspaces(*this);
    show();
    raise();
}

void OverlayWindow::activateAndMakeKey()
{
    setTakesFocus(true);
    platform::showOnAllWorkspaces(*this);
    show();
    raise();
    requestActivate();
}

void OverlayWindow::orderOut()
{
    // A hidden bar leaves no menu behind, nor a grab.
    m_popups.closeAll();
    holdInput(false);
    hide();
}

void OverlayWindow::refreshFocus()
{
    if (!isVisible() || !takesFocus())
        return;
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && !QGuiApplication::focusWindow()
        && !QGuiApplication::modalWindow())
        requestActivate();
}

} // namespace cadro::shell
