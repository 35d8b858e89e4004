/*
 * Adds stage controls to the trophy console: paired buttons lower or raise the highest stage
 * reached, and the label shows the result.
 */
#include "camp/main/debug_console.h"

#include <fmt/format.h>

#include "core/ps.h"

namespace pelka::camp {
namespace {

constexpr int trophyToggles = 31;
constexpr int lastDebugStage = 95001;
constexpr float footerY = 62;

}  // namespace

DebugConsole::DebugConsole(std::function<void()> trophyChanged)
    : TrophyConsole(trophyToggles, std::move(trophyChanged)),
      d_DebugStageText(ui::label(card, {0, footerY, 340, 48, Anchor::Bottom}, "")) {
  for (float x = 236; const int stages : {5, 100, 5000}) {
    // Each step has two buttons mirrored about the centre: -5 at x -236 and +5 at 236, with the
    // larger steps further out.
    for (const int sign : {-1, 1})
      ui::button(card, {static_cast<float>(sign) * x, footerY, 124, 72, Anchor::Bottom},
                 fmt::format("{:+}", sign * stages), [this, num = sign * stages] { d_maxStageChange(num); },
                 {.textSize = 24});
    x += 132;
  }
  opened = [this] { showStage(); };
}

void DebugConsole::d_maxStageChange(int num) {
  // From stage 3, a step of -5 gives -2, which is clamped to 1. The sum saturates, so it cannot
  // overflow before the clamp.
  ps.S_stageNumber = ps.S_laststage = std::clamp(saturatingAdd(ps.S_laststage, num), 1, lastDebugStage);
  showStage();
}

void DebugConsole::showStage() {
  d_DebugStageText.setText(fmt::format("最大到達ステージ：{}", ps.S_laststage));
}

}  // namespace pelka::camp
