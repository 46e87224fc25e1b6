#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// One shared motion of the theme: a duration and an easing curve, the two things every
// Qt animation (number, colour, anything) takes. The four springs are motions whose
// duration is their settle time and whose curve is the spring itself; the hover fade and the
// fade are plain ease-outs.
//
//     Behavior on color { ColorAnimation { duration: Theme.quickSpring.duration
//                                          easing: Theme.quickSpring.easing } }
class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("motions are shared by the theme")
    Q_PROPERTY(int duration READ duration CONSTANT FINAL)
    Q_PROPERTY(QEasingCurve easing READ easing CONSTANT FINAL)

public:
    int duration() const { return m_duration; }
    QEasingCurve easing() const { return m_easing; }

    static Motion *pageSpring();   // response 0.32, damping 1.0
    static Motion *quickSpring();  // response 0.2, damping 0.85
    static Motion *pressSpring();  // response 0.22, damping 0.7
    static Motion *gentleSpring(); // response 0.45, damping 0.85
    static Motion *appearSpring(); // response 0.38, damping 1.0: items fading into a list
    static Motion *cardSpring();   // response 0.45, damping 0.8: a card dropping into place
    static Motion *growSpring();   // response 0.5, damping 0.7: a bar growing to its value
    static Motion *countSpring();  // response 0.8, damping 1.0: a figure rolling to its value
    static Motion *tickSpring();   // response 0.28, damping 0.6: an item ticked off a list
    static Motion *hoverFade();    // 0.12 s ease-out
    static Motion *fade();         // 0.2 s ease-out cubic: a face or an item fading in or out
    static Motion *draw();         // 1.0 s strong ease-out: a line drawing itself in
    static Motion *dissolve();     // 0.5 s ease-in: a fill coming up behind a line
    static Motion *leave();        // 0.4 s ease-in: a card leaving
    static Motion *breathe();      // 0.9 s ease-in-out: one half of a slow repeating pulse
    static Motion *swell();        // 1.4 s ease-out cubic: a ring swelling out and fading, over and over

private:
    Motion(int durationMs, QEasingCurve easing);
    static Motion *spring(int index);

    int m_duration;
    QEasingCurve m_easing;
};

} // namespace cadro::toolkit
