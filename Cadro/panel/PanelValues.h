#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "CadroCore/live/SessionMode.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The panel's values that pages make or look up: the routes they push
// (`PanelValues.sessionDetail(id, false)`), the session modes, and the sections' titles
// and symbols. It holds no state.
class PanelValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<cadro::SessionMode> sessionModes READ sessionModes CONSTANT FINAL)

public:
    using QObject::QObject;

    static QList<SessionMode> sessionModes() { return SessionMode::all(); }

    // A route with an empty `id` is the editor of a new item.
    Q_INVOKABLE static cadro::panel::AppRoute sessionDetail(const QString &sessionID, bool review);
    Q_INVOKABLE static cadro::panel::AppRoute setupEditor(const QString &id, const QString &mode);
    Q_INVOKABLE static cadro::panel::AppRoute practiceVoices();
    Q_INVOKABLE static cadro::panel::AppRoute practiceScenarioEditor(const QString &id);
    Q_INVOKABLE static cadro::panel::AppRoute practicePersonalityEditor(const QString &id);

    Q_INVOKABLE static QString sectionTitle(cadro::panel::AppSections::Section section);
    Q_INVOKABLE static QString sectionIcon(cadro::panel::AppSections::Section section);
    Q_INVOKABLE static QString sectionOutlineIcon(cadro::panel::AppSections::Section section);
};

} // namespace cadro::panel
