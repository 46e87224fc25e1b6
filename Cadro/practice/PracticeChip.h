#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// One chip of a choice list on the practice setup page: a scenario, a personality or a
// voice, named by `id` (a voice's id, or "standard" for the standard voice). A chip with a
// preview has the inline play button; `playing` and `loading` say what it shows.
struct PracticeChip {
    Q_GADGET
    QML_VALUE_TYPE(practiceChip)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString badge MEMBER badge FINAL)
    Q_PROPERTY(bool hasPreview MEMBER hasPreview FINAL)
    Q_PROPERTY(bool playing MEMBER playing FINAL)
    Q_PROPERTY(bool loading MEMBER loading FINAL)
    Q_PROPERTY(QString help MEMBER help FINAL)

public:
    QString id;
    QString label;
    QString badge; // empty: none
    bool hasPreview = false;
    bool playing = false;
    bool loading = false;
    QString help; // the preview button's tooltip

    bool operator==(const PracticeChip &) const = default;
};

// The row under a choice list: the chosen entry's description, its tag (empty for none),
// and whether it offers "Edit" and "Delete".
struct PracticeDetail {
    Q_GADGET
    QML_VALUE_TYPE(practiceDetail)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString tag MEMBER tag FINAL)
    Q_PROPERTY(bool editable MEMBER editable FINAL)

public:
    QString text;
    QString tag;
    bool editable = false;

    bool operator==(const PracticeDetail &) const = default;
};

} // namespace cadro::practice
