#pragma once

#include <QUrl>

namespace cadro::shell {

// Hands an address to the desktop (the browser, the mail client). Tests record instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

// The desktop's own handler (QDesktopServices); what it did is not looked at.
class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl &url) override;
};

} // namespace cadro::shell
