#pragma once

#include <QString>

namespace cadro::panel {

// A page pushed above a section of the main panel.
struct AppRoute {
    enum class Kind { SessionDetail };

    Kind kind = Kind::SessionDetail;
    QString sessionID; // SessionDetail: the meeting shown
    bool review = false;

    static AppRoute sessionDetail(QString id, bool review = false)
    {
        return AppRoute{Kind::SessionDetail, std::move(id), review};
    }

    bool operator==(const AppRoute &) const = default;
};

} // namespace cadro::panel
