#pragma once

#include "Cadro/toolkit/SymbolTable.h"
#include "tests/shell/DesktopFixture.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace cadro::test {

inline QJsonObject option(const QString &id, const QString &label = {}, bool enabled = true)
{
    return {{"id", id}, {"label", label.isEmpty() ? id : label}, {"icon", ""}, {"enabled", enabled}};
}

inline QJsonObject setup(const QString &id, const QString &mode, const QString &name, int used)
{
    return {{"id", id}, {"name", name}, {"mode", mode}, {"goals", QJsonArray{}}, {"context", ""},
            {"usage_count", used}};
}

// The desktop fixture for the overlay's presenters: a move of the onboarding (opening the
// account step, a profile edit) leaves a settle wait on the manual clock, which is run
// out before the controller goes, so that no task outlives the test.
class OverlayTest : public DesktopTest {
public:
    void TearDown() override
    {
        if (desktop)
            settleOnboarding();
        DesktopTest::TearDown();
    }

    void settleOnboarding()
    {
        settle();
        while (desktop->onboarding().isTransitioning() && clock->advanceToNextDeadline())
            settle();
        settle();
    }

    // Loads a catalogue and templates into the live controller, then forgets the traffic.
    void loadSetups(const QJsonObject &options, const QJsonArray &setups)
    {
        service.enqueue("GET", "/setup-options", FakeReply::json(200, options));
        service.enqueue("GET", "/saved-setups", FakeReply::json(200, setups));
        QCoro::waitFor(desktop->live().loadSetups());
        service.clearRequests();
    }
};

} // namespace cadro::test
