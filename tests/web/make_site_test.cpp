#include <gtest/gtest.h>

#include <string>

#include "support/python_case.h"

namespace {

/// The cases live beside this file in Python, which reads JSON as the tool itself does.
class MakeSite : public testing::TestWithParam<std::string> {};

TEST_P(MakeSite, Passes) {
  EXPECT_EQ(support::runPythonCase("tests/web/make_site_test.py", "MakeSite.test_" + GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeSite,
                         testing::Values("lists_what_the_page_fetches_and_names_each_version_in_the_worker",
                                         "prunes_only_a_folder_of_its_own"),
                         [](const auto& param) { return param.param; });

}  // namespace
