#pragma once

#include "CadroCore/account/BrowserLauncher.h"

#include <QString>

namespace cadro::platform {

// A program of the user's choice in place of the browser: it is started on its own with
// the address as its one argument (no shell in between, so nothing in the address is
// read as a command). False when it could not be started.
class CommandBrowserLauncher final : public BrowserLauncher {
public:
    explicit CommandBrowserLauncher(QString program) : m_program(std::move(program)) {}

    bool open(const QUrl &url) override;

private:
    QString m_program;
};

} // namespace cadro::platform
