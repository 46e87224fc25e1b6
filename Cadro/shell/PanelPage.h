#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {

// One page of the main panel as its router builds it: the top pushed route, or the
// section when nothing is pushed, with the page's identity and title. A page keeps the
// value it was built with while it leaves, whatever the panel model shows by then.
struct PanelPage {
    Q_GADGET
    QML_VALUE_TYPE(panelPage)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(cadro::panel::AppSections::Section section MEMBER section FINAL)
    Q_PROPERTY(bool hasRoute MEMBER hasRoute FINAL)
    Q_PROPERTY(cadro::panel::AppRoute route MEMBER route FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)

public:
    QString key;
    panel::AppSection section = panel::AppSection::Home;
    bool hasRoute = false;
    panel::AppRoute route; // meaningful with hasRoute
    QString title;

    // The page for `section` with `path` pushed above it; `key` is the panel model's
    // screen key for that state.
    static PanelPage of(panel::AppSection section, const QList<panel::AppRoute> &path, QString key);
    // The title of a pushed page until the page of its own names itself.
    static QString routeTitle(panel::AppRoute::Kind kind);

    bool operator==(const PanelPage &) const = default;
};

} // namespace cadro::shell
