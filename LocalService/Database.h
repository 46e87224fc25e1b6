#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace cadro::local {

// The service's one SQLite file, through Qt SQL's SQLite driver. Every statement is
// prepared and takes its values as bound parameters; no text from a request is ever
// part of the SQL. A failing statement refuses the request with 500, so that the
// request's transaction rolls back.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (and creates, with its folder) the file and brings its tables up to date.
    // Returns an error text, empty on success.
    QString open(const QString &path);

    QSqlQuery run(const QString &sql, std::initializer_list<QVariant> values = {});
    // The first row's first column, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, std::initializer_list<QVariant> values = {});

    void begin();
    void commit();
    void rollback();

private:
    QString m_connection;
};

} // namespace cadro::local
