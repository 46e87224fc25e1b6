#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace cadro {

// The HTTP methods of the service's REST API.
enum class HTTPMethod { Get, Post, Patch, Put, Delete };

// "GET", "POST", "PATCH", "PUT", "DELETE".
QByteArray wireName(HTTPMethod method);

// The method for an exact wire name; none for any other text.
std::optional<HTTPMethod> httpMethodFromWireName(QStringView name);

} // namespace cadro
