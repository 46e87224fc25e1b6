#pragma once

#include "Cadro/platform/OverlayGeometry.h"
#include "Cadro/platform/OverlayInputShape.h"
#include "Cadro/platform/KeyRepeatMarker.h"
#include "Cadro/shell/OverlayHost.h"
#include "Cadro/shell/OverlayPopups.h"

#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QQuickItem;
class QVariantAnimation;

namespace cadro::shell {

class DesktopController;

// The one floating window in which the bar and the large panel are drawn: frameless,
// above other windows on every workspace, transparent, and far larger than what it
// shows (960 wide, from 12 above the free area of its screen to the bottom of it), with
// the content near its top. Clicks fall through wherever the views report no hit region
// (the X11 input shape). It takes no focus while it shows the bar and takes it for the
// panel.
//
// The root view is a QML component loaded from a URL and given two required properties:
// `desktop` (the DesktopController) and `overlay` (this window, for drags). It fills the
// window; its coordinates are the overlay's (origin at the window's top-left, y down).
//
// Without a compositor, transparent parts would show black: the window then shrinks to
// the box around the hit regions, and the root view moves so that its content stays put.
//
// While one of its menus is open the window holds the pointer and the keyboard (X11
// grabs, which the server drops with the window or the application): a press outside
// every hit region closes the menus and goes nowhere, Escape closes the menu opened last,
// and hiding the window closes them all. When the last one closes, the keyboard focus goes
// back where it was (OverlayPopups). A held key reaches the views as one press and its
// repeats, told apart as the hot keys tell them (KeyRepeatMarker).
// Main thread only.
class OverlayWindow final : public QQuickWindow, public OverlayHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by start-up")
    Q_PROPERTY(bool dark READ isDark NOTIFY appearanceChanged FINAL)
    Q_PROPERTY(bool compositing READ isCompositing CONSTANT FINAL)
    // True while the pointer is outside every hit region, so that the window lets it
    // through: a hover whose exit was never delivered (its region moved or went away under
    // the pointer) is stale then.
    Q_PROPERTY(bool pointerOutside READ pointerOutside NOTIFY pointerOutsideChanged FINAL)

public:
    OverlayWindow(DesktopController &desktop, QQmlEngine &engine, const QUrl &root);
    ~OverlayWindow() override;

    // The root view the window loaded; null when loading failed (see loadErrors).
    QQuickItem *rootView() const { return m_root; }
    const QString &loadErrors() const { return m_loadErrors; }

    // Where the window stands in global coordinates when it shows everything (with a
    // compositor its geometry; without, the window is the part of it around the content).
    QRectF frame() const { return m_frame; }
    std::optional<qreal> contentTop() const { return m_contentTop; }
    std::optional<qreal> settlingTo() const { return m_settle.settlingTo(); }
    int level() const { return m_level; }
    bool isDark() const { return m_theme == BarTheme::Dark; }
    bool isCompositing() const { return m_compositing; }
    bool takesFocus() const;
    bool pointerOutside() const { return m_pointerOutside; }

    // A drag of the bar or the panel header, from the press to the release, called by the
    // view while it handles a mouse event (the press, or the first move of a drag
    // handler). The window follows the pointer from where the button went down once it
    // has moved by at least a point; only its top is limited.
    Q_INVOKABLE void dragPressed();
    Q_INVOKABLE void dragMoved();
    Q_INVOKABLE void dragEnded();
    // Moves the window down, animated, when its content rests above the line 6 below the
    // top of the screen's free area.
    void settle();

    // OverlayHost
    void setLevel(int level) override;
    bool userAllowsCapture() const override { return m_userAllowsCapture; }
    void setUserAllowsCapture(bool allowed) override { m_userAllowsCapture = allowed; }
    // No X11 interface keeps a window out of screen capture: the value is only kept.
    void setSharingType(bool readable) override { m_sharingReadable = readable; }
    void setAppearance(BarTheme theme) override;
    void orderFrontRegardless() override;
    void activateAndMakeKey() override;
    void orderOut() override;
    void applyHitRegions(const QList<QRectF> &regions) override;
    void refreshFocus() override;

signals:
    void appearanceChanged();
    void pointerOutsideChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadRoot(QQmlEngine &engine, const QUrl &url, DesktopController &desktop);
    void setTakesFocus(bool takes);
    void placeOnPrimaryScreen();
    void setFrameTop(qreal top);
    // Puts the window where the frame says: all of it with a compositor, else the part
    // around the content; then the input shape.
    void applyGeometry();
    void applyInputShape();
    // Takes the pointer and the keyboard while a menu is open, and gives them back.
    void holdInput(bool hold);
    // Handles the events that close menus; true when the event is used up.
    bool closesMenus(QEvent *event);
    bool isOnHitRegion(QPointF windowPoint) const;
    QRectF visiblePart() const;
    // Whether a global point falls in a hit region, and the flag that follows the pointer.
    bool inHitRegion(const QPointF &global) const;
    void setPointerOutside(bool outside);
    QList<platform::ScreenArea> screenAreas() const;
    static std::optional<platform::ScreenArea> areaOf(const QScreen *screen);

    QQuickItem *m_root = nullptr;
    QString m_loadErrors;
    QRectF m_frame;
    QRectF m_shownPart; // the part of the frame the window covers, in frame coordinates
    QList<QRectF> m_hitRegions;
    std::optional<qreal> m_contentTop;
    bool m_compositing = false;
    bool m_pointerOutside = true;
    bool m_userAllowsCapture = false;
    bool m_sharingReadable = false;
    BarTheme m_theme = BarTheme::Dark;
    int m_level = OverlayHost::kBarLevel;

    platform::OverlayInputShape m_inputShape;
    OverlayPopups m_popups;
    platform::KeyRepeatMarker *m_keyRepeats = nullptr; // owned by the window
    bool m_holdsPointer = false;
    bool m_holdsKeyboard = false;
    // The release of a press that closed the menus goes nowhere either.
    bool m_swallowsRelease = false;
    platform::OverlayDrag m_drag;
    std::optional<QPointF> m_pressPointer;
    // The global position of the mouse event being delivered: events can be handled after
    // the pointer moved on, so the drag reads them, not the pointer's position now.
    QPointF m_eventPointer;
    std::optional<QPointF> m_lastPressPointer;
    platform::OverlaySettle m_settle;
    QPointer<QVariantAnimation> m_settleAnimation;
};

} // namespace cadro::shell
