#pragma once

#include <QJsonArray>

namespace cadro::local {

class Router;
struct ServiceState;

// Meeting templates (list, create, edit, delete, use) and the setup catalogue.
void addTemplateRoutes(Router &router);

// The account's templates as the client reads them, newest first.
QJsonArray listedTemplates(ServiceState &state, qint64 account);

} // namespace cadro::local
