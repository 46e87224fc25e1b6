/*
 * Keeps a table from group name to source file names and turns a filter such as "@net" into the
 * full names of the tests defined in those files. registerTestGroup() fills the table;
 * applyTestGroupFilter() reads it later, once GoogleTest knows its tests, and has to replace the
 * flag before the run starts.
 */
#include "tests/support/TestGroups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace cadro::test {

namespace {

std::map<std::string, std::set<std::string>> &groups()
{
    // Filled by static initialisers, so built on first use.
    static std::map<std::string, std::set<std::string>> table;
    return table;
}

std::string_view fileName(std::string_view path)
{
    // Registered files and the paths that tests report are both cut to the bare name, so
    // "tests/a/FooTest.cpp" matches "FooTest.cpp" however the compiler was given the path.
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string filterFor(const std::string &group)
{
    const auto found = groups().find(group);
    if (found == groups().end()) {
        // A misspelt group would otherwise run nothing and pass.
        std::fprintf(stderr, "no test group named %s in this program\n", group.c_str());
        std::exit(2);
    }
    std::string filter;
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo &test = *suite.GetTestInfo(t);
            if (!found->second.contains(std::string(fileName(test.file()))))
                continue;
            if (!filter.empty())
                filter += ':';
            // Full names joined by colons, such as "Foo.a:Foo.b", are read by GoogleTest as
            // alternatives.
            filter += std::string(test.test_suite_name()) + '.' + test.name();
        }
    }
    // A group without tests selects nothing rather than the whole program.
    return filter.empty() ? std::string("-*") : filter;
}

} // namespace

bool registerTestGroup(const char *group, std::initializer_list<const char *> files)
{
    // Registering a group again adds to its set instead of replacing it.
    auto &entry = groups()[group];
    for (const char *file : files)
        entry.insert(std::string(fileName(file)));
    // The constant result lets a call initialise a namespace-scope variable.
    return true;
}

void applyTestGroupFilter()
{
    const std::string filter = GTEST_FLAG_GET(filter);
    if (filter.starts_with('@'))
        GTEST_FLAG_SET(filter, filterFor(filter.substr(1)));
}

} // namespace cadro::test
