#pragma once

#include "CadroCore/practice/PracticeStatus.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// Everything the practice orb draws at one instant, as a pure function of the buyer's
// turn status, the microphone's mute and the time. The orb keeps no animation state: a
// view asks for the frame of the current time on every display frame.
//
// Layers, back to front: two accent ripples (speaking), a soft ink ring (listening), the
// core with its glow (always), a rotating arc (processing). Sizes are the layers'
// diameters and stroke widths before scaling.
struct PracticeOrbFrame {
    Q_GADGET
    QML_VALUE_TYPE(practiceOrbFrame)
    Q_PROPERTY(double coreScale MEMBER coreScale FINAL)
    Q_PROPERTY(double coreOpacity MEMBER coreOpacity FINAL)
    Q_PROPERTY(double glowOpacity MEMBER glowOpacity FINAL)
    Q_PROPERTY(double glowRadius MEMBER glowRadius FINAL)
    Q_PROPERTY(bool ripplesVisible MEMBER ripplesVisible FINAL)
    Q_PROPERTY(double firstRippleScale MEMBER firstRippleScale FINAL)
    Q_PROPERTY(double firstRippleOpacity MEMBER firstRippleOpacity FINAL)
    Q_PROPERTY(double secondRippleScale MEMBER secondRippleScale FINAL)
    Q_PROPERTY(double secondRippleOpacity MEMBER secondRippleOpacity FINAL)
    Q_PROPERTY(bool ringVisible MEMBER ringVisible FINAL)
    Q_PROPERTY(double ringScale MEMBER ringScale FINAL)
    Q_PROPERTY(double ringOpacity MEMBER ringOpacity FINAL)
    Q_PROPERTY(bool arcVisible MEMBER arcVisible FINAL)
    Q_PROPERTY(double arcRotation MEMBER arcRotation FINAL)
    Q_PROPERTY(double coreSize READ coreSize CONSTANT FINAL)
    Q_PROPERTY(double arcSize READ arcSize CONSTANT FINAL)
    Q_PROPERTY(double rippleWidth READ rippleWidth CONSTANT FINAL)
    Q_PROPERTY(double ringWidth READ ringWidth CONSTANT FINAL)
    Q_PROPERTY(double arcWidth READ arcWidth CONSTANT FINAL)
    Q_PROPERTY(double arcLength READ arcLength CONSTANT FINAL)

public:
    static constexpr double kCoreSize = 118;
    static constexpr double kArcSize = 140;
    static constexpr double kRippleWidth = 2;
    static constexpr double kRingWidth = 1.5;
    static constexpr double kArcWidth = 3;
    // The part of the circle the processing arc covers.
    static constexpr double kArcLength = 0.3;

    double coreScale = 1;   // the breathing scale
    double coreOpacity = 1; // dimmed while paused or muted
    double glowOpacity = 0; // the accent glow around the core, before coreOpacity
    double glowRadius = 0;
    bool ripplesVisible = false;
    double firstRippleScale = 1;
    double firstRippleOpacity = 0;
    double secondRippleScale = 1;
    double secondRippleOpacity = 0;
    bool ringVisible = false;
    double ringScale = 1;
    double ringOpacity = 0;
    bool arcVisible = false;
    double arcRotation = 0; // degrees, clockwise

    double coreSize() const { return kCoreSize; }
    double arcSize() const { return kArcSize; }
    double rippleWidth() const { return kRippleWidth; }
    double ringWidth() const { return kRingWidth; }
    double arcWidth() const { return kArcWidth; }
    double arcLength() const { return kArcLength; }

    // The frame at `seconds` (any origin: only its changes show).
    static PracticeOrbFrame at(PracticeStatus status, bool muted, double seconds);

    bool operator==(const PracticeOrbFrame &) const = default;
};

} // namespace cadro::practice
