#pragma once

#include "Cadro/panel/AppPanelModel.h"
#include "CadroCore/api/APIClient.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cadro::test {

// A panel model on the fake service and the manual clock, for the QML tests of the
// components and pages that take the panel model. A test creates one inline:
//
//     PanelRig { id: rig; section: AppSection.Setups; pushedSession: "m1" }
//     AppPanelHeader { model: rig.panel }
//
// `section` and `pushedSession`, in either order, are set before the first binding reads
// the model, so a component shows that state from the start. The server's answers are scripted with
// `answer`; nothing is answered unless scripted.
class PanelRig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel CONSTANT FINAL)
    Q_PROPERTY(int section READ section WRITE setSection FINAL)
    Q_PROPERTY(QString pushedSession READ pushedSession WRITE setPushedSession FINAL)

public:
    explicit PanelRig(QObject *parent = nullptr);
    ~PanelRig() override;

    panel::AppPanelModel *panel() const { return m_panel.get(); }
    int section() const { return int(m_panel->section()); }
    void setSection(int section);
    QString pushedSession() const { return m_panel->path().isEmpty() ? QString() : m_panel->path().last().sessionID; }
    void setPushedSession(const QString &id);

    // The next `method` request to `path` gets this answer.
    Q_INVOKABLE void answer(const QString &method, const QString &path, int status, const QString &body);
    Q_INVOKABLE int requestCount(const QString &method, const QString &path) const;
    Q_INVOKABLE void advanceClock(int milliseconds);

private:
    FakeService m_service;
    QNetworkAccessManager m_network;
    std::unique_ptr<APIClient> m_client;
    std::shared_ptr<ManualLiveClock> m_clock = std::make_shared<ManualLiveClock>();
    std::unique_ptr<panel::AppPanelModel> m_panel;
};

} // namespace cadro::test
