#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/child_process.h"

namespace {

/// The cases live beside this file in Python, which reads JSON as the tool itself does.
class MakeSite : public testing::TestWithParam<std::string> {};

TEST_P(MakeSite, Passes) {
  support::ChildProcess test({"/usr/bin/python3", "-B", PELKA_SOURCE_DIR "/tests/web/make_site_test.py",
                              "MakeSite.test_" + GetParam()});
  for (std::string line; !(line = test.readLine()).empty();) std::cout << line << '\n';
  EXPECT_EQ(test.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeSite,
                         testing::Values("lists_what_the_page_fetches_and_names_each_version_in_the_worker",
                                         "prunes_only_a_folder_of_its_own"),
                         [](const auto& param) { return param.param; });

}  // namespace
