#include "tests/support/panel/PanelRig.h"

#include "Cadro/panel/AppSection.h"
#include "CadroCore/api/InMemoryTokenStore.h"

#include <chrono>

namespace cadro::test {

PanelRig::PanelRig(QObject *parent) : QObject(parent)
{
    // A rig whose service did not start still builds its model; its requests then fail,
    // which the test shows.
    m_service.start();
    m_client = std::make_unique<APIClient>(QUrl(m_service.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                           &m_network, ClientIdentity::fromVersion("1.0", "1"));
    m_panel = std::make_unique<panel::AppPanelModel>(*m_client, m_clock);
}

PanelRig::~PanelRig() = default;

void PanelRig::setSection(int section)
{
    // QML sets the two properties in no fixed order: the pushed page survives the
    // section's selection, which empties the path.
    const QList<panel::AppRoute> pushed = m_panel->path();
    if (const auto chosen = panel::appSectionFromRaw(section))
        m_panel->select(*chosen);
    for (const panel::AppRoute &route : pushed)
        m_panel->push(route);
}

void PanelRig::setPushedSession(const QString &id)
{
    m_panel->push(panel::AppRoute::sessionDetail(id));
}

void PanelRig::answer(const QString &method, const QString &path, int status, const QString &body)
{
    m_service.enqueue(method, path, FakeReply(status, body.toUtf8()));
}

int PanelRig::requestCount(const QString &method, const QString &path) const
{
    return m_service.requestCount(method, path);
}

void PanelRig::advanceClock(int milliseconds)
{
    m_clock->advance(std::chrono::milliseconds(milliseconds));
}

} // namespace cadro::test
