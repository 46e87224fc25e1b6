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
// nothing opens or closes. Main thread only.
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

    QQuickWindow &m_window;
    QPointer<QQuickItem> m_layer;
    bool m_open = false;
};

} // namespace cadro::shell
