/*
 * Checks that a password field keeps its real text apart from the masks it shows. A table drives
 * MaskedText::edited, which rebuilds the held text from the shown length, the cursor and the
 * inserted characters after an edit. The fixture then loads a secure AppField in a real window,
 * sends key and input-method events to its inner input, and compares the field's text with the
 * input's masks. The fixture's helpers use pointers that SetUp fills, so they work only once it
 * has passed.
 */
#include "Cadro/toolkit/MaskedText.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

using cadro::toolkit::MaskedText;

namespace {

// `held` is the text before the edit, while the shown length and the cursor are read after it.
// Together with the inserted text they determine which characters went away.
struct EditCase {
    const char *what;
    const char *held;
    qsizetype shownLength;
    qsizetype cursorAfter;
    const char *inserted;
    // Empty when the numbers cannot come from a single replacement, in which case edited must
    // return nothing.
    std::optional<const char *> expected;
};

// Each row is what a text input reports after one edit of a field that held `held`.
TEST(MaskedTextEdit, AppliesEachEditAsOneReplacement)
{
    // The removed count is held + inserted - shown, and the edit starts at cursor - inserted.
    // "Typing over a selection" gives 4 + 1 - 2 = 3 removed from 1 - 1 = 0, so "abcd" becomes
    // "Zd". The last three rows break this: a start of -1, a removed count of -2, and a cursor of
    // 4 in 3 shown characters.
    const EditCase cases[] = {
        {"typing at the end", "abc", 4, 4, "d", "abcd"},
        {"typing in the middle", "abc", 4, 2, "X", "aXbc"},
        {"typing into nothing", "", 1, 1, "a", "a"},
        {"pasting at the start", "abc", 5, 2, "pq", "pqabc"},
        {"pasting over a selection", "abcd", 4, 3, "pq", "apqd"},
        {"typing over a selection", "abcd", 2, 1, "Z", "Zd"},
        {"backspace", "abcd", 3, 1, "", "acd"},
        {"backspace over a selection", "abcd", 2, 1, "", "ad"},
        {"delete", "abcd", 3, 1, "", "acd"},
        {"delete to the start", "abcd", 1, 0, "", "d"},
        {"cut all", "abcd", 0, 0, "", ""},
        {"an input-method commit replacing the character before", "abc", 3, 3, "é", "abé"},
        {"non-Latin text", "ab", 4, 2, "密码", "密码ab"},
        {"a cursor before what it inserted", "abc", 4, 0, "d", std::nullopt},
        {"more shown than held and inserted", "abc", 6, 4, "d", std::nullopt},
        {"a cursor past the shown text", "abc", 3, 4, "", std::nullopt},
    };
    for (const EditCase &c : cases) {
        // Lengths count UTF-16 units, not UTF-8 bytes: the two Chinese characters count as 2,
        // though they take 6 bytes in the source.
        const auto next = MaskedText::edited(QString::fromUtf8(c.held), c.shownLength, c.cursorAfter,
                                             QString::fromUtf8(c.inserted));
        // Comparing whole optionals turns an unexpected empty result into an ordinary failure
        // instead of reading a value that is not there.
        if (c.expected)
            EXPECT_EQ(next, std::optional(QString::fromUtf8(*c.expected))) << c.what;
        else
            EXPECT_FALSE(next.has_value()) << c.what << ": " << next.value_or(QString()).toStdString();
    }
}

// The secure field of the toolkit in a window, driven by key and input-method events.
class SecureFieldTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the pointers
    // without checking them again.
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Cadro.Toolkit\n"
                          "Window { width: 300; height: 80; visible: true\n"
                          "  property alias field: field\n"
                          "  property int submits: 0\n"
                          "  AppField { id: field; width: 240; secure: true; placeholder: \"Password\"\n"
                          "             onSubmitted: submits++ } }",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        // Key events and focus need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        field = window->property("field").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);
        input = field->findChild<QQuickItem *>(QStringLiteral("input"));
        ASSERT_NE(input, nullptr);
        // The function belongs to the QML object and has no C++ declaration to call, so it is
        // invoked by name.
        QMetaObject::invokeMethod(field, "forceInputFocus");
        ASSERT_TRUE(input->hasActiveFocus());
    }

    QString text() const { return field->property("text").toString(); }
    QString shown() const { return input->property("text").toString(); }
    int cursor() const { return input->property("cursorPosition").toInt(); }
    static QString masks(qsizetype count)
    {
        return QString(count, QGuiApplication::styleHints()->passwordMaskCharacter());
    }
    // Sends one key click per character. A character outside Latin-1 would turn into 0 here, so
    // such text has to go through commit().
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }
    void select(int start, int end) { QMetaObject::invokeMethod(input, "select", Q_ARG(int, start), Q_ARG(int, end)); }
    // Acts as an input method would, sending the event to the focus object. `replaceFrom` counts
    // from the cursor: -1 with length 1 replaces the character just before it.
    void commit(const QString &commit, int replaceFrom = 0, int replaceLength = 0)
    {
        QInputMethodEvent event;
        event.setCommitString(commit, replaceFrom, replaceLength);
        QCoreApplication::sendEvent(window->focusObject(), &event);
    }

    // Declared before the window so that it is destroyed after it; the QML objects need their
    // engine while they live.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *field = nullptr;
    QQuickItem *input = nullptr;
};

TEST_F(SecureFieldTest, KeepsWhatIsTypedAndShowsOnlyMasks)
{
    type(QStringLiteral("secret"));
    EXPECT_EQ(text(), "secret");
    EXPECT_EQ(shown(), masks(6));
    EXPECT_EQ(cursor(), 6);

    // Two steps left put the cursor at 4, so Backspace takes the "r" and Delete the second "e".
    // The "X" then goes in at 3 and leaves the cursor at 4.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "secet");
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "sect");
    type(QStringLiteral("X"));
    EXPECT_EQ(text(), "secXt");
    EXPECT_EQ(cursor(), 4);

    // The selection covers "ec", which the single "Y" replaces.
    select(1, 3);
    type(QStringLiteral("Y"));
    EXPECT_EQ(text(), "sYXt");
    select(0, 4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(shown(), "");
}

TEST_F(SecureFieldTest, PastesAndCommitsWithNoTextToReadBack)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pa55"));
    type(QStringLiteral("ab"));
    // The cursor moves from 2 to 1, and four pasted characters take it to 5.
    key(Qt::Key_Left);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "apa55b");
    EXPECT_EQ(cursor(), 5);
    commit(QStringLiteral("ü"));
    EXPECT_EQ(text(), "apa55üb");
    commit(QStringLiteral("é"), -1, 1);
    EXPECT_EQ(text(), "apa55éb");
    EXPECT_EQ(shown(), masks(7));

    // Copying and undoing give nothing back either.
    key(Qt::Key_A, Qt::ControlModifier);
    // The clipboard must still hold the earlier paste: copying puts neither the secret nor its
    // masks there.
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "pa55");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "apa55éb");

    // Assistive tools read the field by another route than the screen, so the text interface and
    // the value must also give only masks.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Password");
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().passwordEdit);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, 7), masks(7));
    EXPECT_EQ(accessible->text(QAccessible::Value), masks(7));
}

// The page's own value reaches the field, masked, and Return still submits.
TEST_F(SecureFieldTest, TakesTheBoundTextAndSubmits)
{
    field->setProperty("text", QStringLiteral("from the page"));
    EXPECT_EQ(shown(), masks(13));
    // Landing after the last character shows that setting the text from outside leaves the cursor
    // at the end.
    type(QStringLiteral("!"));
    EXPECT_EQ(text(), "from the page!");
    key(Qt::Key_Return);
    EXPECT_EQ(window->property("submits").toInt(), 1);
}

} // namespace
