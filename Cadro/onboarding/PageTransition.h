#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// How the panel swaps step pages for the direction of the current move: an appearing
// page starts `enterOffset` points to the side, transparent and blurred, a leaving page
// ends `exitOffset` points to the other side; hidden pages take no clicks. Moving
// forward the new page comes in from the right. Read when a page enters or leaves, so a
// leaving page follows the move that removes it; the timing is the page spring's.
struct PageTransition {
    Q_GADGET
    QML_VALUE_TYPE(pageTransition)
    Q_PROPERTY(double enterOffset MEMBER enterOffset)
    Q_PROPERTY(double exitOffset MEMBER exitOffset)
    Q_PROPERTY(double hiddenOpacity MEMBER hiddenOpacity)
    Q_PROPERTY(double hiddenBlur MEMBER hiddenBlur)

public:
    static constexpr double distance = 28;

    double enterOffset = distance;
    double exitOffset = -distance;
    double hiddenOpacity = 0;
    double hiddenBlur = 3;

    static PageTransition forDirection(int direction)
    {
        PageTransition t;
        t.enterOffset = distance * direction;
        t.exitOffset = -distance * direction;
        return t;
    }
    bool operator==(const PageTransition &) const = default;
};

} // namespace cadro::onboarding
