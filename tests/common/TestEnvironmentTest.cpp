#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A group's environment reaches each of its tests whole: every variable, in order, with
// the '=' and ':' inside values intact. A test harness that passed only the first variable
// let tests run under a locale, renderer or leak-check setting that their group did not ask
// for, and pass or fail for the wrong reason.
TEST(TestEnvironment, EveryVariableOfTheGroupReachesTheTest)
{
    const struct {
        const char *name;
        const char *value;
    } expected[] = {
        {"CADRO_TEST_FIRST", "one"},
        {"CADRO_TEST_SECOND", "key=value"},
        {"CADRO_TEST_THIRD", "a=1:b=2:c=3"},
    };
    for (const auto &variable : expected) {
        const char *value = std::getenv(variable.name);
        ASSERT_NE(value, nullptr) << variable.name << " is not set";
        EXPECT_EQ(std::string(value), variable.value) << variable.name;
    }
}

} // namespace
