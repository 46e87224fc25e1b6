#include "CadroCore/api/HTTPMethod.h"

#include <QString>

#include <array>
#include <utility>

namespace cadro {

namespace {
constexpr std::array kNames{
    std::pair{HTTPMethod::Get, "GET"},     std::pair{HTTPMethod::Post, "POST"},
    std::pair{HTTPMethod::Patch, "PATCH"}, std::pair{HTTPMethod::Put, "PUT"},
    std::pair{HTTPMethod::Delete, "DELETE"},
};
} // namespace

QByteArray wireName(HTTPMethod method)
{
    for (const auto &[m, name] : kNames)
        if (m == method)
            return QByteArray(name);
    return {};
}

std::optional<HTTPMethod> httpMethodFromWireName(QStringView name)
{
    for (const auto &[m, wire] : kNames)
        if (name == QLatin1StringView(wire))
            return m;
    return std::nullopt;
}

} // namespace cadro
