/*
 * Opens a real confirm window for each way of answering and checks the awaited result: true for
 * Return, Enter and the confirm button, false for Escape, the cancel button and closing the
 * window. The parameterised test starts the question, waits for the window, lets the case's
 * function act on it, then awaits the task. A separate test checks AlertAnswer alone.
 */
#include "Cadro/toolkit/AlertAnswer.h"
#include "Cadro/toolkit/WindowConfirmAlert.h"
#include "tests/support/Wait.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QCoroTask>
#include <gtest/gtest.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

using namespace cadro::toolkit;

namespace {

// Searches depth first through the visual children, testing the item itself before its
// descendants; null when no name matches.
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

void clickNamed(QQuickWindow *window, const QString &name)
{
    QQuickItem *button = findNamed(window->contentItem(), name);
    ASSERT_NE(button, nullptr) << qPrintable(name);
    // The click takes window coordinates, so the centre is mapped out of the button's own: an
    // unscaled 80 by 30 button at scene position (100, 50) is clicked at (140, 65).
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

struct AnswerCase {
    const char *name;
    QString detail;
    std::function<void(QQuickWindow *)> answer;
    bool expected;
};

void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

class ConfirmAlertTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    ConfirmAlertTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }
    QQmlEngine engine;
};

TEST_P(ConfirmAlertTest, AnswersTrueOnlyForTheConfirmButton)
{
    const AnswerCase &c = GetParam();
    WindowConfirmAlert alert(&engine);
    QPointer<QQuickWindow> shown;
    // Connected before `confirm`, which emits `shown` before it hands back the task; the assertion
    // right after the call relies on that.
    QObject::connect(&alert, &WindowConfirmAlert::shown, [&](QQuickWindow *w) { shown = w; });

    auto task = alert.confirm(QStringLiteral("Delete this template?"), c.detail, QStringLiteral("Delete"));
    ASSERT_TRUE(shown);
    // Key clicks need a window that is on screen and has focus, so no answer is sent before both
    // hold.
    ASSERT_TRUE(cadro::test::waitUntil([&] { return shown->isExposed() && shown->isActive(); }));
    EXPECT_EQ(shown->property("message").toString(), "Delete this template?");
    EXPECT_EQ(shown->property("detail").toString(), c.detail);
    EXPECT_TRUE(shown->isVisible());

    c.answer(shown.data());
    EXPECT_EQ(QCoro::waitFor(std::move(task)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmAlertTest,
    ::testing::Values(
        AnswerCase{"Return", "It will be gone for good.", [](QQuickWindow *w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        AnswerCase{"Enter", "", [](QQuickWindow *w) { QTest::keyClick(w, Qt::Key_Enter); }, true},
        AnswerCase{"Escape", "It will be gone for good.", [](QQuickWindow *w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        AnswerCase{"confirm button", "", [](QQuickWindow *w) { clickNamed(w, "confirmButton"); }, true},
        AnswerCase{"Cancel button", "", [](QQuickWindow *w) { clickNamed(w, "cancelButton"); }, false},
        AnswerCase{"window closed", "", [](QQuickWindow *w) { w->close(); }, false}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "confirm button"
        // becomes "confirm_button".
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(AlertAnswerTest, OnlyTheFirstAnswerCounts)
{
    // Escape answers, and the window closing afterwards must not answer a second time.
    AlertAnswer answer;
    QList<bool> answers;
    QObject::connect(&answer, &AlertAnswer::answered, [&](bool confirmed) { answers << confirmed; });
    answer.give(false);
    answer.give(false);
    answer.give(true);
    // Three calls leave one entry, and the late true does not replace the first false.
    EXPECT_EQ(answers, QList<bool>{false});
}

} // namespace
