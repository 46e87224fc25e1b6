#pragma once

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro::panel {

// A selectable session mode: its display title and the id used everywhere else.
struct SessionMode {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString id MEMBER id FINAL)

public:
    QString title;
    QString id;

    bool operator==(const SessionMode &) const = default;
    friend size_t qHash(const SessionMode &m, size_t seed = 0) { return qHashMulti(seed, m.title, m.id); }

    // "Sales" (sales), then "Cold call" (coldcalling).
    static const QList<SessionMode> &all()
    {
        static const QList<SessionMode> modes{{QStringLiteral("Sales"), QStringLiteral("sales")},
                                              {QStringLiteral("Cold call"), QStringLiteral("coldcalling")}};
        return modes;
    }
};

} // namespace cadro::panel
