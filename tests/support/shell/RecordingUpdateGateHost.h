#pragma once

#include "Cadro/shell/UpdateGateHost.h"
#include "Cadro/shell/UrlOpener.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace cadro::test {

// An update gate window that only records what the gate asks of it, one line per call:
// "open required", "open recommended", "front", "close".
class RecordingUpdateGateHost final : public shell::UpdateGateHost {
public:
    void open(shell::AppUpdateKind kind, shell::UpdateGate *) override
    {
        calls.append(kind == shell::AppUpdateKind::Required ? QStringLiteral("open required")
                                                           : QStringLiteral("open recommended"));
    }
    void bringToFront() override { calls.append(QStringLiteral("front")); }
    void close() override { calls.append(QStringLiteral("close")); }

    // The calls since the last take.
    QStringList take() { return std::exchange(calls, {}); }

    QStringList calls;
};

// Addresses handed to the desktop, in order.
class RecordingUrlOpener final : public shell::UrlOpener {
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

} // namespace cadro::test
