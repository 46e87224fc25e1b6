#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// One titled list of a meeting's summary ("Key points" and its items), as a meeting's
// page shows it and its copied summary writes it. Views read it as a value.
struct SummarySection {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QList<QString> items MEMBER items FINAL)

public:
    QString title;
    QList<QString> items;

    friend bool operator==(const SummarySection &, const SummarySection &) = default;
};

} // namespace cadro
