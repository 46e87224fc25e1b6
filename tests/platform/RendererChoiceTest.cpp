// Whether the environment leaves the renderer to Qt: any of its variables present, even
// empty, as Qt reads an empty value as its own default.
#include "Cadro/platform/RendererChoice.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

#include <gtest/gtest.h>

namespace {

const char *const variables[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"};

TEST(RendererChoice, AnyRendererVariablePresentEvenEmptyLeavesTheChoiceToQt)
{
    const struct {
        const char *name; // null: none set
        const char *value;
        bool chooses;
    } cases[] = {
        {nullptr, "", false},
        {"QT_QUICK_BACKEND", "", true},
        {"QT_QUICK_BACKEND", "software", true},
        {"QMLSCENE_DEVICE", "", true},
        {"QSG_RHI_BACKEND", "", true},
        {"QSG_RHI_BACKEND", "opengl", true},
    };
    QList<std::optional<QByteArray>> saved;
    for (const char *name : variables)
        saved << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    for (const auto &c : cases) {
        for (const char *name : variables)
            qunsetenv(name);
        if (c.name)
            qputenv(c.name, c.value);
        EXPECT_EQ(cadro::platform::environmentChoosesRenderer(), c.chooses)
            << (c.name ? c.name : "none") << "=\"" << c.value << '"';
    }
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(variables[i], *saved[i]);
        else
            qunsetenv(variables[i]);
    }
}

} // namespace
