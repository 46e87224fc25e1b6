#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/setups/SetupForm.h"
#include "Cadro/setups/SetupGoalChip.h"
#include "Cadro/setups/SetupsPageModel.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cadro::setups {

// The template editor: fills its form once from the panel's cached templates, applies the
// mode and goal rules of SetupForm, and saves or deletes through the panel model's cached
// calls. A page declares one per editor page and sets `panel`, `desktop` and `route`;
// tests set the AppContext and alerts from C++ instead of `desktop`.
//
//     SetupEditorModel { id: editor; panel: page.model; desktop: page.controller; route: page.page.route }
//
// Saving and deleting are verbs whose outcome shows in `saving` and `error`. After a
// success the bar's templates are reloaded (and a new template becomes the live mode's
// choice) even when the page has gone by then; the page is popped only while its own
// route is still on top, since the user may have moved on while the request ran.
//
// Main thread only. Derived properties notify only on a real change (Presenter).
class SetupEditorModel : public SetupsPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::panel::AppRoute route READ route WRITE setRoute NOTIFY routeChanged FINAL)
    // The form's text fields, as typed.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString prospect READ prospect WRITE setProspect NOTIFY prospectChanged FINAL)
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY companyChanged FINAL)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged FINAL)
    Q_PROPERTY(QString product READ product WRITE setProduct NOTIFY productChanged FINAL)
    Q_PROPERTY(QString clients READ clients WRITE setClients NOTIFY clientsChanged FINAL)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged FINAL)
    Q_PROPERTY(QString context READ context WRITE setContext NOTIFY contextChanged FINAL)
    // Derived.
    Q_PROPERTY(bool isNew READ isNew NOTIFY isNewChanged FINAL)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged FINAL)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isColdCall READ isColdCall NOTIFY isColdCallChanged FINAL)
    Q_PROPERTY(QStringList goals READ goals NOTIFY goalsChanged FINAL)
    Q_PROPERTY(int maxGoals READ maxGoals NOTIFY maxGoalsChanged FINAL)
    Q_PROPERTY(QStringList goalChoices READ goalChoices NOTIFY goalChoicesChanged FINAL)
    Q_PROPERTY(QList<cadro::setups::SetupGoalChip> goalChips READ goalChips NOTIFY goalChipsChanged FINAL)
    Q_PROPERTY(QString goalHint READ goalHint NOTIFY goalHintChanged FINAL)
    Q_PROPERTY(QString composedContext READ composedContext NOTIFY composedContextChanged FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged FINAL)

public:
    explicit SetupEditorModel(QObject *parent = nullptr);
    ~SetupEditorModel() override;

    const panel::AppRoute &route() const { return m_route; }
    // Taken once, before the form loads.
    void setRoute(const panel::AppRoute &route);

    const SetupForm &form() const { return m_form; }
    QString name() const { return m_form.name; }
    void setName(const QString &text);
    QString prospect() const { return m_form.prospect; }
    void setProspect(const QString &text);
    QString company() const { return m_form.company; }
    void setCompany(const QString &text);
    QString notes() const { return m_form.notes; }
    void setNotes(const QString &text);
    QString product() const { return m_form.brief.product; }
    void setProduct(const QString &text);
    QString clients() const { return m_form.brief.clients; }
    void setClients(const QString &text);
    QString value() const { return m_form.brief.value; }
    void setValue(const QString &text);
    QString context() const { return m_form.brief.context; }
    void setContext(const QString &text);

    bool isNew() const { return !m_route.id.has_value(); }
    bool loaded() const { return m_loaded; }
    QString mode() const { return m_form.mode; }
    bool isColdCall() const { return m_form.isColdCall(); }
    QStringList goals() const { return m_form.goals; }
    int maxGoals() const;
    QStringList goalChoices() const;
    QList<SetupGoalChip> goalChips() const;
    QString goalHint() const;
    QString composedContext() const { return m_form.composedContext(); }
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }
    bool canSave() const { return m_loaded && !m_saving; }

    // Loads the templates and catalogue when the panel lacks either, then fills the form
    // once. When the panel is already loading them, the form fills as that load ends.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setMode(const QString &mode);
    Q_INVOKABLE void toggleGoal(const QString &label);
    // Runs the checks; the first failure shows in `error`, otherwise the create or update
    // starts. Nothing while a save or delete runs.
    Q_INVOKABLE void save();
    // Asks first; nothing for a new template or while a save or delete runs.
    Q_INVOKABLE void confirmDelete();

    // The alert's informative text for a template of this (untrimmed) name.
    static QString deleteDetail(const QString &name);

signals:
    void routeChanged();
    void nameChanged();
    void prospectChanged();
    void companyChanged();
    void notesChanged();
    void productChanged();
    void clientsChanged();
    void valueChanged();
    void contextChanged();
    void isNewChanged();
    void loadedChanged();
    void modeChanged();
    void isColdCallChanged();
    void goalsChanged();
    void maxGoalsChanged();
    void goalChoicesChanged();
    void goalChipsChanged();
    void goalHintChanged();
    void composedContextChanged();
    void savingChanged();
    void errorChanged();
    void canSaveChanged();

protected:
    void followSource(QObject &source) override;

private:
    struct Links;
    QCoro::Task<> runLoad();
    void fill();
    void setText(QString &field, const QString &text, void (SetupEditorModel::*changed)());
    // What a finished save or delete leaves: `failure` shown (or none), `saving` cleared,
    // and on success the page popped while its route is on top.
    void finish(const QString &failure, bool succeeded);
    static QCoro::Task<> runSave(QPointer<SetupEditorModel> self, std::shared_ptr<Links> links,
                                 std::optional<QString> id, QString name, SetupForm form);
    static QCoro::Task<> runDelete(QPointer<SetupEditorModel> self, std::shared_ptr<Links> links, QString id,
                                   QString name);
    std::shared_ptr<Links> links() const;

    panel::AppRoute m_route = panel::AppRoute::setupEditor(std::nullopt, QStringLiteral("sales"));
    SetupForm m_form;
    bool m_loaded = false;
    bool m_loadAsked = false;
    bool m_saving = false;
    QString m_error;
};

} // namespace cadro::setups
