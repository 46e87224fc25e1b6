#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace cadro::shell {

// The open popups (menus and their submenus) of a Qt Quick window: whether one is open,
// and closing them. Popups of QtQuick.Controls live in the window's overlay layer, each
// as an item that shows while its popup is open; tooltips only show a text and do not
// count. Follows the layer's children and their visibility, so it costs nothing while
// nothing opens or closes.
//
// The keyboard focus comes back when the last popup closes, whatever closed it (a choice,
// Escape, a click outside, the window hiding): to the item that had it when the first one
// opened, or, when that item is gone, hidden or disabled (a row deleted, a page left), to
// its nearest ancestor that still takes it, so that the page's keys act at once. An item
// that took the focus while they were open (the page a menu's choice showed) keeps it. Qt
// itself hands the focus to the window's root item once a popup's exit ends, where no
// key handler of ours sees it. Main thread only.
class OverlayPopups final : public QObject {
    Q_OBJECT

public:
    explicit OverlayPopups(QQuickWindow &window);

    bool isOpen() const { return m_open; }
    // Closes every open popup.
    void closeAll();
    // Closes the popup opened last: a submenu before the menu it came from.
    void closeLast();

signals:
    void openChanged(bool open);

private:
    void followLayer();
    void followPopups();
    void update();
    QList<QQuickItem *> openItems() const;
    bool isInLayer(const QQuickItem *item) const;
    void rememberFocus();
    void restoreFocus();

    QQuickWindow &m_window;
    QPointer<QQuickItem> m_layer;
    bool m_open = false;
    // The item that had the focus before the popups opened, then its ancestors.
    QList<QPointer<QQuickItem>> m_focusChain;
    bool m_restorePending = false;
};

} // namespace cadro::shell
