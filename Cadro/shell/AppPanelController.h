#pragma once

#include "Cadro/panel/AppSection.h"
#include "Cadro/shell/PanelPage.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::shell {

class DesktopController;

// What the main panel does with its keys and its close button: Escape goes back one page
// or closes; Control and a digit from 1 to 5 switch sections; closing returns to the bar,
// asking first when that would abandon a practice that is starting or live. Also the
// panel's width rule and the page its router builds.
//
// Main thread only. The desktop controller owns the one instance and closes the panel
// through it too (its hot key and menu), so there is one closing rule.
class AppPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    // How far a page slides as it comes in or goes: the onboarding pages' distance.
    Q_PROPERTY(double pageShift READ pageShift CONSTANT FINAL)

public:
    // The narrowest the panel gets, whatever its host offers.
    static constexpr double kMinimumWidth = 480;

    // What a key press asks of the panel.
    struct KeyCommand {
        enum class Kind { Ignore, Escape, Select };
        Kind kind = Kind::Ignore;
        panel::AppSection section = panel::AppSection::Home; // Select only

        static KeyCommand ignore() { return {}; }
        static KeyCommand escape() { return {Kind::Escape, panel::AppSection::Home}; }
        static KeyCommand select(panel::AppSection section) { return {Kind::Select, section}; }
        bool operator==(const KeyCommand &) const = default;
    };

    // `desktop` owns this controller and outlives it.
    explicit AppPanelController(DesktopController &desktop, QObject *parent = nullptr);

    // Escape with any modifiers; Control alone with a text that reads as a whole number
    // from 1 to 5 selects the section of that number less one. Control stands where other
    // desktops have Command. Control turns digits into control characters on X11, so a
    // text that is empty or a control character reads as the key's own character.
    static KeyCommand commandFor(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    // An optional "+" or "-" and ASCII digits only, nothing around them; none otherwise.
    static std::optional<qint64> wholeNumber(const QString &text);

    static double pageShift();

    // The panel's width for the width its host offers.
    Q_INVOKABLE static double panelWidth(double offered);

    // The page the panel model's navigation state shows now; the panel's router builds
    // its page from this value, read once when the page is built.
    Q_INVOKABLE cadro::shell::PanelPage currentPage() const;

    // Runs the press's command; true when the press is used (it then goes no further),
    // also when a practice question was declined. A held key acts once: its repeats
    // (`autoRepeat`, as the window marks them) do nothing.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString &text, bool autoRepeat = false);
    // Back one page, or close when nothing is pushed.
    Q_INVOKABLE void escape();
    // To the bar; while a practice is starting or live, only once the user agreed to end it.
    Q_INVOKABLE void close();

private:
    QCoro::Task<> confirmClose();

    DesktopController &m_desktop;
};

} // namespace cadro::shell
