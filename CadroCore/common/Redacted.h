#pragma once

#include <QDebug>
#include <QHash>
#include <QString>

#include <ostream>

namespace cadro {

// A secret string (a password, a socket token). It travels on the wire as a bare JSON
// string, but every text form of it (debug output, test printers, descriptions) shows
// "<redacted>", so a secret never ends up on screen or in a report by accident. Code that
// needs the secret reads `value` explicitly. The JSON codec knows it (json/JsonCodec.h).
struct Redacted {
    QString value;

    static QString description() { return QStringLiteral("<redacted>"); }

    bool operator==(const Redacted &) const = default;
};

inline size_t qHash(const Redacted &r, size_t seed = 0) { return qHash(r.value, seed); }

inline QDebug operator<<(QDebug debug, const Redacted &)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << Redacted::description();
    return debug;
}

// Also what GoogleTest prints for a failed comparison.
inline std::ostream &operator<<(std::ostream &out, const Redacted &) { return out << "<redacted>"; }

} // namespace cadro
