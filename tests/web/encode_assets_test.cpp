#include <gtest/gtest.h>

#include <string>

#include "support/python_case.h"

namespace {

/// The cases live beside this file in Python, which reads pictures and JSON as the tool itself does.
class EncodeAssets : public testing::TestWithParam<std::string> {};

TEST_P(EncodeAssets, Passes) {
  EXPECT_EQ(support::runPythonCase("tests/web/encode_assets_test.py", "EncodeAssets.test_" + GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeAssets,
                         testing::Values("keeps_every_stem_and_lists_every_file",
                                         "pages_keep_their_alpha_and_their_look", "encodes_only_what_changed",
                                         "fails_clearly_on_a_broken_input", "prunes_only_a_folder_of_its_own",
                                         "cuts_the_title_faces_to_the_game_texts"),
                         [](const auto& param) { return param.param; });

}  // namespace
