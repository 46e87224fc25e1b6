#pragma once

#include "CadroCore/history/SkillProfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::home {

// One skill of the skills card: its label, "3 of 5", and the example when there is one.
struct HomeSkillItem {
    Q_GADGET
    QML_VALUE_TYPE(homeSkillItem)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString countText MEMBER countText FINAL)
    Q_PROPERTY(QString example MEMBER example FINAL)

public:
    QString label;
    QString countText;
    QString example; // empty: no example line

    bool operator==(const HomeSkillItem &) const = default;
};

// What the skills card shows: the period and the two lists, in the server's order.
struct HomeSkills {
    Q_GADGET
    QML_VALUE_TYPE(homeSkills)
    Q_PROPERTY(QString periodLabel MEMBER periodLabel FINAL)
    Q_PROPERTY(QList<cadro::home::HomeSkillItem> strengths MEMBER strengths FINAL)
    Q_PROPERTY(QList<cadro::home::HomeSkillItem> focusAreas MEMBER focusAreas FINAL)

public:
    QString periodLabel;
    QList<HomeSkillItem> strengths;
    QList<HomeSkillItem> focusAreas;

    static HomeSkills of(const SkillProfile &profile);

    // "Latest call" for exactly one call, else "Last n calls".
    static QString periodLabelFor(qint64 sampleSize);
    // The six known codes by their labels (exact match); any other code with "_" as
    // spaces, capitalised word by word.
    static QString skillLabel(const QString &category);

    bool operator==(const HomeSkills &) const = default;
};

} // namespace cadro::home
