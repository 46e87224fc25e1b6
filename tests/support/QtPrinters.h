/*
 * Provides the PrintTo overloads that GoogleTest finds by argument-dependent lookup, so each has
 * to be declared in the namespace of the type it prints.
 */
#pragma once

#include "CadroCore/api/APIError.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <ostream>

// Readable failure output for the Qt and API types the tests compare.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
QT_END_NAMESPACE

namespace cadro {
// An absent detail or code prints as none, which keeps it distinct from an empty one.
inline void PrintTo(const APIError &e, std::ostream *os)
{
    *os << "APIError(kind " << int(e.kind()) << ", status " << e.status() << ", detail "
        << (e.detail() ? e.detail()->toStdString() : "none") << ", code "
        << (e.errorCode() ? e.errorCode()->toStdString() : "none") << ", text \"" << e.text().toStdString() << "\")";
}
} // namespace cadro
