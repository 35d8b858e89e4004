// The programs themselves, each in a process of its own.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "platform/desktop/sqlite_store.h"
#include "platform/desktop/window.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

struct Programs : testing::Test {
  support::TempFolder home;

  /// Starts one with no display, no sound and an empty home, from a folder that is not its own.
  [[nodiscard]] support::ChildProcess start(const std::string& commandLine,
                                            const std::string& settings = "") const {
    // The graphics driver's own leaks are none of our business.
    const std::string script = fmt::format(
        "cd '{0}' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
        "XDG_DATA_HOME='{0}' "
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=none {1} '{2}'/{3} >log 2>&1",
        home.path().string(), settings, platform::assetFolder().parent_path().string(), commandLine);
    return support::ChildProcess({"sh", "-c", script});
  }

  [[nodiscard]] std::string log() const {
    std::ifstream file(home / "log");
    return "\n" + std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(Programs, TheGameGetsFromTheTitleIntoABattleInARealWindow) {
  support::ChildProcess server(
      {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
  const std::string display = "DISPLAY=:" + server.readLine();
  auto game = start("pelka", display);

  // The machine may be slow, so each round of input is repeated until the log shows where it has led.
  const auto repeatUntilLogged = [&](std::string_view line, const std::vector<std::string>& inputs) {
    for (int round = 0; round < 100; ++round) {
      for (const std::string& input : inputs) {
        if (log().find(fmt::format("\n{}\n", line)) != std::string::npos) return true;
        support::ChildProcess({"sh", "-c", fmt::format("{} xdotool {}", display, input)}).wait();
        std::this_thread::sleep_for(std::chrono::milliseconds{200});
      }
    }
    return false;
  };
  const auto click = [](int x, int y) { return fmt::format("mousemove {} {} click 1", x, y); };
  // A click may arrive a scene late, so `begin` is a point that is also on the hub's stage tab.
  const std::string closeNotice = click(640, 570), begin = click(472, 665), nameField = click(640, 340),
                    firstArea = click(122, 192), setOut = click(1052, 536), nextSlide = click(1098, 276),
                    endTutorial = click(1010, 625);
  // One letter, since the field may become ready at any point of the typing.
  const std::string enterName = "key BackSpace p Return";

  // The hub logs the ranking score, and the battle the interstitial counter.
  ASSERT_TRUE(repeatUntilLogged("0", {closeNotice, begin, nameField, enterName})) << log();
  ASSERT_TRUE(repeatUntilLogged("4", {firstArea, setOut, nextSlide, nextSlide, endTutorial})) << log();
  EXPECT_EQ(game.stop(SIGTERM), 0) << log();
  EXPECT_EQ(platform::openSettingsStore(home / "pelka/settings.db")->read("qZ_uname"), "p");
  EXPECT_THAT(log(), testing::Not(HasSubstr("missing")));
  server.stop(SIGTERM);
}

TEST_F(Programs, WithoutADisplayTheGameSaysSo) {
  EXPECT_EQ(start("pelka").wait(), 1);
  EXPECT_THAT(log(), HasSubstr("no display"));
}

TEST_F(Programs, ThePreviewDrawsWithoutADisplayAndLeavesTheStoreAlone) {
  EXPECT_EQ(
      start("pelka-preview Main --stage 5 --boss 100 --size 800x600 --frames 600 --png quiz.png").wait(), 0);
  EXPECT_THAT(log(), testing::Not(HasSubstr("error:")));
  EXPECT_GT(std::filesystem::file_size(home / "quiz.png"), 100'000u) << "a blank picture is tiny";
  EXPECT_FALSE(std::filesystem::exists(home / "pelka"));

  for (const char* bad : {"Nowhere", "Main --boss 7", "Main --size 5", "Main --frames 3", "Main --stage"}) {
    EXPECT_EQ(start(std::string("pelka-preview ") + bad).wait(), 2) << bad;
    EXPECT_THAT(log(), HasSubstr("usage:"));
  }
}

}  // namespace
