#pragma once

#include <QUrl>

namespace cadro {

// Opens an address in the user's web browser, where the sign-in with a provider runs.
// The application's implementation asks the desktop; tests follow the address themselves.
class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // False when no browser could be asked to open it.
    virtual bool open(const QUrl &url) = 0;
};

} // namespace cadro
