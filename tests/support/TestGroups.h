#pragma once

#include <initializer_list>

namespace cadro::test {

// One GoogleTest program serves every cadro_add_gtest() group of a test folder. Each group
// registers its source files (by file name) from a source that cadro_add_gtest() generates;
// a filter of the form "@<group>" then stands for the tests defined in those files, so
// that the listing run by ctest's discovery finds a group's tests only.
bool registerTestGroup(const char *group, std::initializer_list<const char *> files);

// Turns a filter "@<group>" (--gtest_filter=@<group>) into the names of that group's tests.
// Call after InitGoogleTest, which registers the parameterised tests.
void applyTestGroupFilter();

} // namespace cadro::test
