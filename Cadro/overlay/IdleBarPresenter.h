#pragma once

#include "Cadro/overlay/BarSectionModel.h"
#include "Cadro/overlay/DesktopPresenter.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {
class DesktopController;
}

namespace cadro::overlay {

// What the idle bar's row shows and does: the two section buttons, the shortcut icons
// (Home, then the bar shortcuts) with the lit one, the "Start" button's state and
// tooltip, and the two reloads of the template catalogue (when the row comes into view,
// and when the overlay turns back to the bar while the row is shown).
//
// Main thread only. The lists are models that change row by row.
class IdleBarPresenter : public DesktopPresenter {
    Q_OBJECT
    QML_ELEMENT
    // Set by the row while it is in view; turning true reloads the catalogue.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(QAbstractListModel *sectionButtons READ sectionButtons CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel *shortcuts READ shortcuts CONSTANT FINAL)
    Q_PROPERTY(bool practiceBusy READ practiceBusy NOTIFY practiceBusyChanged FINAL)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY startEnabledChanged FINAL)
    Q_PROPERTY(QString startToolTip READ startToolTip NOTIFY startToolTipChanged FINAL)

public:
    explicit IdleBarPresenter(QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);

    BarSectionModel *sectionButtons() { return &m_sectionButtons; }
    BarSectionModel *shortcuts() { return &m_shortcuts; }

    // A practice is starting, live or ending.
    bool practiceBusy() const;
    // Neither a start under way nor a busy practice.
    bool startEnabled() const;
    // "Finish your practice first" while practice is busy, else "Start a meeting".
    QString startToolTip() const;

    // Opens, switches or closes the large panel on a section; a value that names no section
    // does nothing.
    Q_INVOKABLE void toggleSection(cadro::panel::AppSections::Section section);
    // Clears the coach mark's hint, then asks the live controller to start a meeting
    // (which runs its own checks). Does nothing while the button is disabled.
    Q_INVOKABLE void start();

signals:
    void shownChanged();
    void practiceBusyChanged();
    void startEnabledChanged();
    void startToolTipChanged();

private:
    void follow(shell::DesktopController &desktop) override;
    // The two lists, from the lit section and the bar shortcuts.
    void update() override;
    void desktopModeChanged();
    void refresh();

    bool m_shown = false;
    BarSectionModel m_sectionButtons{true};
    BarSectionModel m_shortcuts{false};
};

} // namespace cadro::overlay
