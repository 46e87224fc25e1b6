/*
 * Maps key presses to panel commands and carries them out on the desktop's panel model.
 * handleKey() gets a command from commandFor(), then switches section or goes through escape(),
 * which pops a page and closes only when there was none to pop. close() shows the bar at once, or
 * starts a question when a practice can be interrupted. That question runs as its own task, and
 * only a yes stops the practice.
 */
#include "Cadro/shell/AppPanelController.h"

#include "Cadro/onboarding/PageTransition.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/OverlayHost.h"
#include "Cadro/toolkit/Alerts.h"

#include <QPointer>

#include <algorithm>

namespace cadro::shell {

AppPanelController::AppPanelController(DesktopController &desktop, QObject *parent)
    : QObject(parent), m_desktop(desktop)
{
}

// Reads an optional sign, then digits from left to right: "-12" goes through 1 and 12 and returns
// -12. Empty text, a lone sign, spaces and other scripts' digits give none.
std::optional<qint64> AppPanelController::wholeNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        ++i;
    }
    // Eighteen digits always fit; longer runs are no section number either way.
    if (i == text.size() || text.size() - i > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

AppPanelController::KeyCommand AppPanelController::commandFor(int key, Qt::KeyboardModifiers modifiers,
                                                              const QString &text)
{
    // Tested before the modifiers, so Escape works whatever else is held down.
    if (key == Qt::Key_Escape)
        return KeyCommand::escape();
    constexpr Qt::KeyboardModifiers flags = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Only these four modifiers count. The keypad flag is masked out, so Control with a keypad
    // digit works, while Control+Shift is ignored.
    if ((modifiers & flags) != Qt::ControlModifier)
        return KeyCommand::ignore();
    QString characters = text;
    const bool controlCharacter = text.size() == 1 && (text.front().unicode() < 0x20 || text.front().unicode() == 0x7f);
    // With Control held, the 3 key may deliver the character 0x1b; Qt::Key_3 is 0x33, so the text
    // becomes "3".
    if ((text.isEmpty() || controlCharacter) && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        characters = QString(QChar(key));
    const std::optional<qint64> number = wholeNumber(characters);
    if (!number || *number < 1 || *number > 5)
        return KeyCommand::ignore();
    // Typed numbers start at 1 and raw sections at 0, so "3" selects raw 2. The dereference relies
    // on raw values 0 to 4 all naming a section.
    return KeyCommand::select(*panel::appSectionFromRaw(*number - 1));
}

double AppPanelController::pageShift() { return onboarding::PageTransition::distance; }

double AppPanelController::panelWidth(double offered) { return std::max(offered, kMinimumWidth); }

PanelPage AppPanelController::currentPage() const
{
    const panel::AppPanelModel &model = m_desktop.appPanel();
    return PanelPage::of(model.section(), model.path(), model.screenKey());
}

bool AppPanelController::handleKey(int key, int modifiers, const QString &text, bool autoRepeat)
{
    if (autoRepeat)
        return false;
    const KeyCommand command = commandFor(key, Qt::KeyboardModifiers(modifiers), text);
    switch (command.kind) {
    case KeyCommand::Kind::Ignore:
        return false;
    case KeyCommand::Kind::Escape:
        escape();
        return true;
    case KeyCommand::Kind::Select:
        m_desktop.appPanel().select(command.section);
        return true;
    }
    return false;
}

void AppPanelController::escape()
{
    if (m_desktop.appPanel().pop())
        return;
    close();
}

void AppPanelController::close()
{
    // The phase is read once: what the user is asked about is what was running.
    if (!m_desktop.practice().session().phase().isInterruptible()) {
        m_desktop.showBar();
        return;
    }
    if (OverlayHost *overlay = m_desktop.overlay())
        overlay->activateAndMakeKey();
    // Not awaited: close() returns while the question is still open, and the panel stays until the
    // answer.
    confirmClose();
}

QCoro::Task<> AppPanelController::confirmClose()
{
    // The alerts may be replaced while the question is open; this one answers.
    std::shared_ptr<toolkit::Alerts> alerts = m_desktop.alerts();
    QPointer<AppPanelController> self(this);
    const bool confirmed = co_await alerts->run(
        toolkit::Alert::question(toolkit::Alert::Style::Informational, QStringLiteral("End practice?"),
                             QStringLiteral("Closing the panel ends this practice without feedback."),
                             QStringLiteral("End practice"), QStringLiteral("Cancel")));
    // Checked before m_desktop is used, since that plain reference is reached through this object.
    if (!self || !confirmed)
        co_return;
    m_desktop.practice().session().stop();
    m_desktop.showBar();
}

} // namespace cadro::shell
