/*
 * Opens real alert windows and answers them as a user would, by mouse, keyboard or closing. Each
 * test starts an alert as a coroutine task, waits until its window is active, acts on it, and then
 * runs the event loop with QCoro::waitFor until the task gives its answer. The fixture learns of
 * the window through the `shown` signal, so a test that opens a second alert must first clear the
 * old pointer. Snapshots of some alerts are saved along the way.
 */
#include "Cadro/toolkit/DeleteGuard.h"
#include "Cadro/toolkit/WindowAlerts.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QCoroTask>
#include <gtest/gtest.h>

#include <functional>

// Keeps the statically linked plugin in the program, so its QML module can be loaded from the
// resources.
Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

using namespace cadro::toolkit;

namespace {

// Searches depth first, the item itself included, along visual children. QObject::findChild
// follows ownership instead, which can differ from what is shown. Returns null when nothing has
// the name.
QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// The assertions leave only this helper; the calling test goes on, but is marked as failed.
void clickNamed(QQuickWindow *window, const QString &name)
{
    QQuickItem *button = findNamed(window->contentItem(), name);
    ASSERT_NE(button, nullptr) << qPrintable(name);
    ASSERT_TRUE(button->isVisible()) << qPrintable(name);
    // The click needs window coordinates, so the middle of the item is mapped from its own space
    // to the scene.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void type(QQuickWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// Saves what the window shows under snapshots/ in the build tree, and fails on a window
// that draws a single flat colour.
void snapshot(QQuickWindow *window, const QString &name)
{
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    // Reads every second pixel each way and stops once two colours are found, which is enough to
    // tell a drawing from a flat fill.
    for (int y = 0; y < image.height() && colours.size() < 2; y += 2) {
        for (int x = 0; x < image.width() && colours.size() < 2; x += 2)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GE(colours.size(), 2) << "the alert draws nothing";
    const QDir dir(QStringLiteral(CADRO_SNAPSHOT_DIR));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(image.save(dir.filePath(name + QStringLiteral(".png"))));
}

// Holds one engine and one WindowAlerts per test, with the latest window that was shown.
class WindowAlertsTest : public ::testing::Test {
protected:
    WindowAlertsTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QObject::connect(&alerts, &WindowAlerts::shown, [this](QQuickWindow *w) { shown = w; });
    }
    // Checks the pointer without waiting, so an alert must announce its window before the run call
    // returns. Keys only reach an active window, hence the wait for activation as well as
    // exposure.
    void waitShown()
    {
        ASSERT_TRUE(shown);
        ASSERT_TRUE(cadro::test::waitUntil([&] { return shown->isExposed() && shown->isActive(); }));
    }

    // Declared before `alerts`, which holds its address, so that it is destroyed after it.
    QQmlEngine engine;
    WindowAlerts alerts{&engine};
    // Becomes null by itself when the window is destroyed, so it never dangles after an answer.
    QPointer<QQuickWindow> shown;
};

// One way to answer an alert and the result it must give. `twoButtons` chooses between a question
// and a notice.
struct AnswerCase {
    const char *name;
    bool twoButtons;
    std::function<void(QQuickWindow *)> answer;
    bool expected;
};

void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

// Joins the window fixture with the table, so each row gets a fresh engine and a fresh alert.
class AlertAnswers : public WindowAlertsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AlertAnswers, TrueOnlyForTheFirstButton)
{
    const AnswerCase &c = GetParam();
    const Alert alert = c.twoButtons
        ? Alert::question(Alert::Style::Critical, "Delete your account?", "It can't be undone.", "Continue",
                               "Cancel")
        : Alert::notice("Confirmation email sent", "Check your inbox to confirm your email.");
    auto task = alerts.run(alert);
    waitShown();
    // The second button exists in a notice too, but hidden, so the lookup succeeds in both cases.
    // The question here is also the critical one, which lets one flag serve both checks.
    EXPECT_EQ(findNamed(shown->contentItem(), "secondButton")->isVisible(), c.twoButtons);
    EXPECT_EQ(shown->property("critical").toBool(), c.twoButtons);
    c.answer(shown.data());
    // The answer arrives through the event loop, which waitFor keeps running until the task ends.
    EXPECT_EQ(QCoro::waitFor(std::move(task)), c.expected);
}

// Only the first button, or Return in its place, gives true. Closing a notice gives false although
// it has a single button, so a caller can tell "OK" from a dismissed window.
INSTANTIATE_TEST_SUITE_P(
    Answers, AlertAnswers,
    ::testing::Values(
        AnswerCase{"first button", true, [](QQuickWindow *w) { clickNamed(w, "firstButton"); }, true},
        AnswerCase{"second button", true, [](QQuickWindow *w) { clickNamed(w, "secondButton"); }, false},
        AnswerCase{"Return", true, [](QQuickWindow *w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        AnswerCase{"Escape", true, [](QQuickWindow *w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        AnswerCase{"window closed", true, [](QQuickWindow *w) { w->close(); }, false},
        AnswerCase{"OK of a notice", false, [](QQuickWindow *w) { clickNamed(w, "firstButton"); }, true},
        AnswerCase{"notice closed", false, [](QQuickWindow *w) { w->close(); }, false}),
    [](const auto &info) {
        // Test names allow only letters, digits and underscores, so "OK of a notice" becomes
        // "OK_of_a_notice". The cast matters because isalnum is undefined for negative values.
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(WindowAlertsTest, TheFieldEnablesTheFirstButtonThroughTheGuard)
{
    // The alert gets the guard by address, so it is declared before the task and outlives it.
    DeleteGuard guard;
    auto task = alerts.runWithField(Alert::question(Alert::Style::Critical, "Type DELETE to confirm",
                                                         "Your account and all of its data will be removed for good.",
                                                         "Delete account", "Cancel"),
                                    "DELETE", &guard);
    waitShown();
    QQuickItem *first = findNamed(shown->contentItem(), "firstButton");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isEnabled());
    snapshot(shown, QStringLiteral("Alert-critical-with-field"));

    // Disabled, neither the button nor Return answers.
    clickNamed(shown, "firstButton");
    QTest::keyClick(shown, Qt::Key_Return);
    // The same letters in lower case must not unlock the button, so the comparison respects case.
    type(shown, "delete");
    EXPECT_FALSE(first->isEnabled());
    // Still waiting proves that the click and Return above were ignored, not merely unseen.
    EXPECT_FALSE(task.isReady());

    // Removes the six characters of "delete" so that the next word stands alone in the field.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(shown, Qt::Key_Backspace);
    type(shown, "DELETE");
    EXPECT_TRUE(guard.isEnabled());
    EXPECT_TRUE(first->isEnabled());
    // The same key that did nothing before now answers, because the guard has enabled the button.
    QTest::keyClick(shown, Qt::Key_Return);
    const TypedAnswer answer = QCoro::waitFor(std::move(task));
    EXPECT_TRUE(answer.firstButton);
    EXPECT_EQ(answer.text, "DELETE");
}

// Cancelling does not drop what was typed: callers must look at `firstButton` before they act on
// the text, even when it matches.
TEST_F(WindowAlertsTest, EscapeInTheFieldCancelsAndKeepsTheText)
{
    DeleteGuard guard;
    auto task = alerts.runWithField(Alert::question(Alert::Style::Critical, "Type DELETE to confirm", "",
                                                         "Delete account", "Cancel"),
                                    "DELETE", &guard);
    waitShown();
    type(shown, "DELETE");
    QTest::keyClick(shown, Qt::Key_Escape);
    const TypedAnswer answer = QCoro::waitFor(std::move(task));
    EXPECT_FALSE(answer.firstButton);
    EXPECT_EQ(answer.text, "DELETE");
}

TEST_F(WindowAlertsTest, TheCheckBoxStartsUntickedAndComesBackWithTheAnswer)
{
    const Alert consent = Alert::question(Alert::Style::Informational, "Record this call?",
                                                    "Everyone on the call should agree first.", "Continue", "Cancel");
    {
        // The block ends the first task and its answer before the second alert opens.
        auto task = alerts.runWithCheckBox(consent, "Don't show this again");
        waitShown();
        QQuickItem *box = findNamed(shown->contentItem(), "checkBox");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->property("checked").toBool());
        clickNamed(shown, "checkBox");
        EXPECT_TRUE(box->property("checked").toBool());
        snapshot(shown, QStringLiteral("Alert-with-check-box"));
        clickNamed(shown, "firstButton");
        const CheckedAnswer answer = QCoro::waitFor(std::move(task));
        EXPECT_TRUE(answer.firstButton);
        EXPECT_TRUE(answer.checked);
    }
    // Ticked then unticked, and declined with Escape.
    shown = nullptr;
    auto task = alerts.runWithCheckBox(consent, "Don't show this again");
    waitShown();
    // Two clicks bring the box back to unticked, so the answer must carry its final state and not
    // that it was touched.
    clickNamed(shown, "checkBox");
    clickNamed(shown, "checkBox");
    QTest::keyClick(shown, Qt::Key_Escape);
    const CheckedAnswer answer = QCoro::waitFor(std::move(task));
    EXPECT_FALSE(answer.firstButton);
    EXPECT_FALSE(answer.checked);
}

TEST_F(WindowAlertsTest, TheSecretIsMaskedAndComesBackExactlyAsTyped)
{
    const Alert reset = Alert::question(Alert::Style::Informational, "Choose a new password",
                                                  "Enter the new password for your account.", "Save", "Cancel");
    {
        auto task = alerts.runWithSecret(reset, "New password");
        waitShown();
        QQuickItem *input = findNamed(shown->contentItem(), "input");
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->hasActiveFocus());
        // With no guard in this alert, the first button is enabled even while the field is empty.
        EXPECT_TRUE(findNamed(shown->contentItem(), "firstButton")->isEnabled());
        // The outer spaces show that the secret comes back untrimmed; cutting them would change
        // the password.
        type(shown, " s3cret ");
        // Only the mask is drawn, never the characters.
        EXPECT_FALSE(input->property("displayText").toString().contains("s3cret"));
        snapshot(shown, QStringLiteral("Alert-with-secret"));
        QTest::keyClick(shown, Qt::Key_Return);
        const TypedAnswer answer = QCoro::waitFor(std::move(task));
        EXPECT_TRUE(answer.firstButton);
        EXPECT_EQ(answer.text, " s3cret ");
    }
    shown = nullptr;
    auto task = alerts.runWithSecret(reset, "New password");
    waitShown();
    type(shown, "abc");
    QTest::keyClick(shown, Qt::Key_Escape);
    // After Escape only the button is checked, so nothing here settles what the text holds.
    EXPECT_FALSE(QCoro::waitFor(std::move(task)).firstButton);
}

TEST_F(WindowAlertsTest, ANoticeLooksLikeOne)
{
    auto task = alerts.run(Alert::notice("Couldn't send the email", "The service is down."));
    waitShown();
    snapshot(shown, QStringLiteral("Alert-notice"));
    // Return also confirms an alert with a single button.
    QTest::keyClick(shown, Qt::Key_Return);
    EXPECT_TRUE(QCoro::waitFor(std::move(task)));
}

} // namespace
