#pragma once

#include "LocalService/Accounts.h"
#include "LocalService/Database.h"
#include "LocalService/RecordStore.h"
#include "LocalService/ServiceClock.h"

#include <QString>
#include <functional>
#include <optional>

namespace cadro::local {

// How a local service runs.
struct ServiceOptions {
    // The SQLite file; created with its folder when missing.
    QString dataFile;
    // The developer unlock's password; none turns the unlock off.
    std::optional<QString> developerPassword;
    // How long after a meeting's end its analysis is ready (the home page polls meanwhile).
    qint64 analysisDelaySeconds = 6;
    qint64 accessTokenLifetimeSeconds = 3600;
    ServiceClock clock = [] { return QDateTime::currentDateTimeUtc(); };
    // Where the e-mails' links go (the program prints them on its standard output).
    std::function<void(const QString &subject, const QString &link)> mail;
};

// What every handler works on: the file, its stores, the clock and the options.
struct ServiceState {
    explicit ServiceState(ServiceOptions serviceOptions)
        : options(std::move(serviceOptions))
        , records(db)
        , accounts(db, options.clock, options.accessTokenLifetimeSeconds)
    {
    }

    QDateTime now() const { return options.clock(); }

    ServiceOptions options;
    Database db;
    RecordStore records;
    Accounts accounts;
};

} // namespace cadro::local
