#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/child_process.h"

namespace {

/// The case lives beside this file in Python, which reads JSON as the tool itself does.
TEST(MakeSite, ListsWhatThePageFetchesAndNamesEachVersionInTheWorker) {
  support::ChildProcess test(
      {"/usr/bin/python3", "-B", PELKA_SOURCE_DIR "/tests/web/make_site_test.py",
       "MakeSite.test_lists_what_the_page_fetches_and_names_each_version_in_the_worker"});
  for (std::string line; !(line = test.readLine()).empty();) std::cout << line << '\n';
  EXPECT_EQ(test.wait(), 0);
}

}  // namespace
