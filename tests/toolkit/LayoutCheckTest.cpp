#include "LayoutCheck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A clipping viewport of 50 px with a button at `y`, drawn but without any text: seen whole
// at y 5, cut in half at the viewport's lower edge at y 35.
std::unique_ptr<QQuickItem> viewportWithBlankButtonAt(QQmlEngine &engine, int y)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray(R"(
        import QtQuick
        import QtQuick.Controls.Basic
        Item {
            width: 200; height: 100
            Item {
                clip: true; width: 200; height: 50
                Button {
                    y: )") + QByteArray::number(y) + R"(
                    width: 80; height: 30
                    background: Rectangle { color: "grey" }
                }
            }
        })",
                      QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    EXPECT_TRUE(root) << component.errorString().toStdString();
    return root;
}

} // namespace

// A control must show its label where it is seen whole; one half scrolled out of its view
// may have its label in the hidden half, so it is not judged.
TEST(LayoutCheck, AControlWithoutLabelIsFoundOnlyWhereItIsSeenWhole)
{
    QQmlEngine engine;
    const struct {
        int y;
        bool found;
    } cases[] = {{5, true}, {35, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        const auto root = viewportWithBlankButtonAt(engine, c.y);
        ASSERT_TRUE(root);
        const QStringList findings = checkLayout(root.get());
        EXPECT_EQ(findings.filter(QStringLiteral("shows no text or symbol")).size(), c.found ? 1 : 0)
            << findings.join(QLatin1Char('\n')).toStdString();
    }
}
