#pragma once

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// A session mode: its display title and the id the service, the stored defaults and the
// templates use. The one table of modes; every list, label and menu reads it.
struct SessionMode {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString id MEMBER id FINAL)

public:
    QString title;
    QString id;

    bool operator==(const SessionMode &) const = default;
    friend size_t qHash(const SessionMode &m, size_t seed = 0) { return qHashMulti(seed, m.title, m.id); }

    // "Sales" (sales), then "Cold call" (coldcalling). The first is the default mode.
    static const QList<SessionMode> &all()
    {
        static const QList<SessionMode> modes{sales(), coldCalling()};
        return modes;
    }
    static const SessionMode &sales()
    {
        static const SessionMode mode{QStringLiteral("Sales"), QStringLiteral("sales")};
        return mode;
    }
    static const SessionMode &coldCalling()
    {
        static const SessionMode mode{QStringLiteral("Cold call"), QStringLiteral("coldcalling")};
        return mode;
    }

    // The mode of an id, or none for an id outside the table.
    static const SessionMode *find(const QString &id)
    {
        for (const SessionMode &mode : all()) {
            if (mode.id == id)
                return &mode;
        }
        return nullptr;
    }
};

} // namespace cadro
