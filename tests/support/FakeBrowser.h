#pragma once

#include "CadroCore/account/BrowserLauncher.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace cadro::test {

// A browser for the sign-ins: records what the application asked to open and, when told
// to, follows the address as a browser would, redirects included, leaving the page it
// lands on alone. `works` false plays a desktop without a browser.
class FakeBrowser final : public BrowserLauncher {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        if (works && follows)
            m_network.get(QNetworkRequest(url));
        return works;
    }

    QList<QUrl> opened;
    bool works = true;
    bool follows = false;

private:
    QNetworkAccessManager m_network;
};

} // namespace cadro::test
