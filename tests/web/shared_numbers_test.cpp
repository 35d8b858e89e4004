#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/child_process.h"

namespace {

/// The cases live beside this file in Python, as the tool itself is.
class SharedNumbers : public testing::TestWithParam<std::string> {};

TEST_P(SharedNumbers, Passes) {
  support::ChildProcess test({"/usr/bin/python3", "-B", PELKA_SOURCE_DIR "/tests/web/shared_numbers_test.py",
                              "SharedNumbers.test_" + GetParam()});
  for (std::string line; !(line = test.readLine()).empty();) std::cout << line << '\n';
  EXPECT_EQ(test.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedNumbers,
                         testing::Values("follows_the_headers_as_they_stand",
                                         "refuses_what_it_cannot_read_for_sure"),
                         [](const auto& param) { return param.param; });

}  // namespace
