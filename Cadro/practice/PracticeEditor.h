#pragma once

#include "Cadro/panel/AppRoute.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::practice {

class PracticeController;

// The form of a practice editor page (a scenario or a personality): the texts as typed,
// the one prefill from the controller's lists, the save with its checks in screen order,
// the busy flag and the error line. The texts are sent trimmed and stay as typed.
//
// A save or delete goes back one page when it succeeds, but only while the editor's own
// route is still the top page: a user who moved on meanwhile stays where they went. The
// request runs to its end when the page has gone; only its result is then dropped.
//
// Main thread only. Each page declares its form with the controller, the panel model and
// its route, and calls prefill() when it is shown.
class PracticeEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the practice editors' forms.")
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practice WRITE setPractice NOTIFY practiceChanged FINAL)
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(cadro::panel::AppRoute route READ route WRITE setRoute NOTIFY routeChanged FINAL)
    Q_PROPERTY(bool isNew READ isNew NOTIFY routeChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool prefilled READ prefilled NOTIFY prefilledChanged FINAL)

public:
    explicit PracticeEditor(QObject *parent = nullptr);

    PracticeController *practice() const { return m_practice; }
    void setPractice(PracticeController *practice);
    panel::AppPanelModel *panel() const { return m_panel; }
    void setPanel(panel::AppPanelModel *panel);
    const panel::AppRoute &route() const { return m_route; }
    void setRoute(const panel::AppRoute &route);
    // The id of the entry edited; none for a new one.
    const std::optional<QString> &itemID() const { return m_route.id; }
    bool isNew() const { return !m_route.id.has_value(); }

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const QString &description() const { return m_description; }
    void setDescription(const QString &description);
    const QString &prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    bool saving() const { return m_saving; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool prefilled() const { return m_prefilled; }

    // Fills the fields once from the controller's lists; later calls, and an entry not
    // found (or a list not loaded yet), leave them as they are.
    Q_INVOKABLE void prefill();
    // Checks the fields in screen order; the first failure shows, else the save starts.
    Q_INVOKABLE void save();

    // Whether a finished request may go back: the editor's route is still the top page.
    static bool mayGoBack(const QList<panel::AppRoute> &path, const panel::AppRoute &own);

signals:
    void practiceChanged();
    void panelChanged();
    void routeChanged();
    void titleChanged();
    void descriptionChanged();
    void promptChanged();
    void savingChanged();
    void errorChanged();
    void prefilledChanged();

protected:
    // Copies the entry with the editor's id from the controller's lists into the fields;
    // nothing when there is none.
    virtual void fill(const PracticeController &practice, const QString &id) = 0;
    // The message of the first failing check, in screen order; none when the form is valid.
    virtual std::optional<QString> problem() const = 0;
    // Sends the trimmed form through the controller.
    virtual QCoro::Task<Expected<void, APIError>> send(PracticeController &practice) = 0;

    // Runs a request of the form (a save or a delete): busy while it runs, then back one
    // page on success or its message under the form on failure.
    void run(QCoro::Task<Expected<void, APIError>> request);
    void setError(std::optional<QString> error);

private:
    static QCoro::Task<> awaitRequest(QPointer<PracticeEditor> self, QCoro::Task<Expected<void, APIError>> request);
    void setSaving(bool saving);

    QPointer<PracticeController> m_practice;
    QPointer<panel::AppPanelModel> m_panel;
    panel::AppRoute m_route;
    QString m_title;
    QString m_description;
    QString m_prompt;
    bool m_saving = false;
    std::optional<QString> m_error;
    bool m_prefilled = false;
};

} // namespace cadro::practice
