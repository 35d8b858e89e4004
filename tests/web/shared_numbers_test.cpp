#include <gtest/gtest.h>

#include <string>

#include "support/python_case.h"

namespace {

/// The cases live beside this file in Python, as the tool itself is.
class SharedNumbers : public testing::TestWithParam<std::string> {};

TEST_P(SharedNumbers, Passes) {
  EXPECT_EQ(support::runPythonCase("tests/web/shared_numbers_test.py", "SharedNumbers.test_" + GetParam()),
            0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedNumbers,
                         testing::Values("follows_the_headers_as_they_stand",
                                         "refuses_what_it_cannot_read_for_sure"),
                         [](const auto& param) { return param.param; });

}  // namespace
