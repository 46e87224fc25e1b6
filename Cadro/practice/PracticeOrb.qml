import QtQuick
import QtQuick.Shapes
import Cadro.Toolkit
import Cadro.Practice

// The orb of a practice call: whose turn it is, at a glance. Every layer's scale and
// opacity is the frame PracticeOrbFrames computes from the status, the mute and the time;
// the orb keeps no animation state. Frames run only while the orb is seen and `animating`
// (a snapshot sets it false and picks its `seconds`).
Item {
    id: orb

    // The core's shading: the radius of its gradient, and the bright spot it starts from.
    readonly property real shadingRadius: 80
    readonly property real highlightRadius: 4

    property int status: PracticeOrbFrames.Processing
    property bool muted: false
    property bool animating: true
    property real seconds: 0

    readonly property practiceOrbFrame frame: PracticeOrbFrames.at(status, muted, seconds)
    readonly property real coreRadius: frame.coreSize / 2

    implicitWidth: frame.arcSize
    implicitHeight: frame.arcSize
    Accessible.ignored: true

    FrameAnimation {
        running: orb.animating && orb.visible && orb.Window.visibility !== Window.Hidden
        onTriggered: orb.seconds += frameTime
    }

    // An outline circle drawn inside a square of `diameter`.
    component Ring: Shape {
        id: ring
        property real diameter
        property real lineWidth
        property color color
        anchors.centerIn: parent
        width: diameter
        height: diameter
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.diameter / 2
                centerY: ring.diameter / 2
                radiusX: (ring.diameter - ring.lineWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Ring {
        objectName: "firstRipple"
        visible: orb.frame.ripplesVisible
        diameter: orb.frame.coreSize
        lineWidth: orb.frame.rippleWidth
        color: Theme.accent
        opacity: orb.frame.firstRippleOpacity
        scale: orb.frame.firstRippleScale
    }
    Ring {
        objectName: "secondRipple"
        visible: orb.frame.ripplesVisible
        diameter: orb.frame.coreSize
        lineWidth: orb.frame.rippleWidth
        color: Theme.accent
        opacity: orb.frame.secondRippleOpacity
        scale: orb.frame.secondRippleScale
    }
    Ring {
        objectName: "listeningRing"
        visible: orb.frame.ringVisible
        diameter: orb.frame.coreSize
        lineWidth: orb.frame.ringWidth
        color: Theme.ink
        opacity: orb.frame.ringOpacity
        scale: orb.frame.ringScale
    }

    Item {
        id: core
        objectName: "core"
        anchors.centerIn: parent
        width: orb.frame.coreSize
        height: orb.frame.coreSize
        scale: orb.frame.coreScale
        opacity: orb.frame.coreOpacity

        // The glow: the core's shadow, as a soft accent halo fading out over the blur
        // radius (the software renderer has no blur).
        Shape {
            id: glow
            readonly property real outer: orb.coreRadius + orb.frame.glowRadius
            anchors.centerIn: parent
            width: 2 * outer
            height: 2 * outer
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: glow.outer
                    centerY: glow.outer
                    centerRadius: glow.outer
                    focalX: glow.outer
                    focalY: glow.outer
                    GradientStop {
                        position: (orb.coreRadius - orb.frame.glowRadius / 2) / glow.outer
                        color: Theme.faded(Theme.accent, orb.frame.glowOpacity)
                    }
                    GradientStop { position: 1; color: Theme.faded(Theme.accent, Theme.clearOpacity) }
                }
                PathAngleArc {
                    centerX: glow.outer
                    centerY: glow.outer
                    radiusX: glow.outer
                    radiusY: glow.outer
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 0.38 * orb.frame.coreSize
                    centerY: 0.32 * orb.frame.coreSize
                    centerRadius: orb.shadingRadius
                    focalX: centerX
                    focalY: centerY
                    focalRadius: orb.highlightRadius
                    GradientStop { position: 0; color: Theme.accent }
                    GradientStop { position: 1; color: Theme.faded(Theme.violet, Theme.strongOpacity) }
                }
                PathAngleArc {
                    centerX: orb.coreRadius
                    centerY: orb.coreRadius
                    radiusX: orb.coreRadius
                    radiusY: orb.coreRadius
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
    }

    // Processing: a third of a turn of arc, neither breathing nor dimmed.
    Shape {
        id: arc
        objectName: "processingArc"
        visible: orb.frame.arcVisible
        anchors.centerIn: parent
        width: orb.frame.arcSize
        height: orb.frame.arcSize
        rotation: orb.frame.arcRotation
        ShapePath {
            strokeColor: Theme.faded(Theme.ink, Theme.strongOpacity)
            strokeWidth: orb.frame.arcWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: arc.width / 2
                centerY: arc.height / 2
                radiusX: (arc.width - orb.frame.arcWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * orb.frame.arcLength
            }
        }
    }
}
