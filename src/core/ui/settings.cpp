/*
 * Builds a column of setting buttons from one table and keeps their captions and faces in line
 * with the stored values. A press goes through menuConfig(), which changes the value, redraws
 * through refresh() and then applies the volumes. Whether volumeOf() gives a value decides if a
 * setting steps through volume levels or flips a switch. The dialog wraps one such panel and
 * refreshes it on opening.
 */
#include "core/ui/settings.h"

#include "core/ps.h"
#include "core/sound.h"

namespace pelka::ui {
namespace {

struct Row {
  Setting setting;
  std::string_view icon, title;
};

constexpr std::array rows{Row{Setting::Music, "ui/icon_music", "音楽"},
                          Row{Setting::Effects, "ui/icon_speaker", "効果音"},
                          Row{Setting::VisualEffects, "ui/icon_sparkle", "演出・画面のゆれ"},
                          Row{Setting::Loop, "ui/icon_loop", "くり返し出撃"}};

std::optional<VolumeCode> volumeOf(Setting setting) {
  if (setting == Setting::Music) return VolumeCode::music();
  if (setting == Setting::Effects) return VolumeCode::effects();
  return {};
}

// Entry 5 for VisualEffects and entry 9 for Loop. Callers try volumeOf() first, so Music and
// Effects do not get here.
bool& switchOf(Setting setting) { return ps.C_config[2 * static_cast<int>(setting) + 1]; }

}  // namespace

SettingsPanel::SettingsPanel(Vec2 centre, bool offersLoop) : Widget({centre.x, centre.y, rowSize.x, 0}) {
  for (const Row& row : rows) {
    if (row.setting == Setting::Loop && !offersLoop) continue;
    // The panel starts with no height and grows row by row, so the row centres lie 42, 126 and 210
    // px below its top, and a skipped row leaves no gap.
    auto& line = add<Widget>(Place{0, -size.y - rowSize.y / 2, rowSize.x, rowSize.y, Anchor::Top});
    size.y += rowSize.y;
    image(line, {28, 0, 48, 48, Anchor::Left}, row.icon);
    label(line, {206, 0, 280, 48, Anchor::Left}, std::string(row.title), {.size = 28, .align = Align::Left});
    // The action may keep a reference to the row because the table is static. The caption stays
    // empty until refresh().
    TextButton& control =
        button(line, {-84, 0, 168, 72, Anchor::Right}, "", [this, &row] { menuConfig(row.setting); });
    control.name = row.title;
    buttons_[row.setting] = &control;
  }
  refresh();
}

void SettingsPanel::refresh() {
  for (const auto& [setting, control] : buttons_) {
    const auto volume = volumeOf(setting);
    const bool isOn = volume ? !volume->isOff() : switchOf(setting);
    const std::string_view switchLabel = isOn ? "ON" : "OFF";
    control->caption.setText(std::string(volume ? volume->label() : switchLabel));
    control->SetSprite(isOn ? Face::On : Face::Off);
  }
}

void SettingsPanel::menuConfig(Setting setting) {
  if (auto volume = volumeOf(setting))
    volume->stepUp();
  else
    switchOf(setting) = !switchOf(setting);
  refresh();
  applyVolumes();
}

SettingsOverlay::SettingsOverlay()
    : Dialog({640, 370}, "設定"), panel_(card.add<SettingsPanel>(Vec2{0, -12})) {
  addCloseButton([this] { menuOpen(false); });
}

void SettingsOverlay::menuOpen(bool open) {
  setPosition(open ? Vec2{} : parked);
  if (open) panel_.refresh();
}

}  // namespace pelka::ui
