/*
 * Builds the widgets of the camp scene and fills the pointers that the rest of CampMgr works
 * through. Menus are made first, each pushing a tab with its backdrop; the global buttons are then
 * made from those tabs and call gmButton() with the menu's index. That index is shared by
 * menuLooks, menuButtonY and the tabs, so all of them must keep the same order.
 */
#include "camp/main/camp_mgr.h"
#include "camp/main/companion_menu.h"
#include "camp/main/debug_console.h"
#include "camp/main/equipment_menu.h"
#include "camp/main/guided_tutorial.h"
#include "camp/main/home_menu.h"
#include "camp/main/tank_menu.h"
#include "core/ui/settings.h"
#include "core/ui/tabs.h"
#include "platform/scene.h"

namespace pelka {
namespace {

using namespace camp;

// The sortie button uses this type too and leaves the backdrop empty.
struct MenuLook {
  std::string_view backdrop, icon, caption;
};

/// By menu.
constexpr std::array<MenuLook, 4> menuLooks{{{"backdrops/map_room", "ui/icon_home", "ホーム"},
                                             {"backdrops/armoury", "ui/icon_sword", "装備"},
                                             {"backdrops/doll_room", "ui/icon_doll", "仲間"},
                                             {"backdrops/garage", "ui/icon_tank", "戦車"}}};

constexpr float buttonX = -556, buttonWidth = 144;

/// A button with its icon above its caption.
Button& addGlobalButton(Widget& frame, float y, float height, MenuLook look, std::function<void()> action) {
  // All measures follow the height, so one function serves both sizes: a height of 98 gives text
  // of 24.5, the sortie's 144 gives 36.
  ui::TextButton& button = ui::button(frame, {buttonX, y, buttonWidth, height}, std::string{look.caption},
                                      std::move(action), {.textSize = height / 4, .sound = {}});
  button.caption.Y = -0.2f * height;
  ui::image(button, {0, 0.16f * height, 0.46f * height, 0.46f * height}, look.icon);
  return button;
}

}  // namespace

CampMgr::CampMgr() {
  for (const char* folder : {"camp/", "dolls/", "equipment/", "materials/", "skills/"})
    scene().preload(folder);
  Widget& canvas = scene().addCanvas("Canvas");
  // The tabs must exist before buildMenus(), which adds to them, and buildGlobalButtons() has to
  // come after that, since it makes one button for each tab it finds.
  tabs_ = &add<ui::Tabs>();
  buildMenus(canvas);
  buildGlobalButtons(canvas);
  tutorial_ = &canvas.add<GuidedTutorial>(*this);
  s_r_configovl = &canvas.add<ui::SettingsOverlay>();
  d_DebugConsole = &canvas.add<DebugConsole>([this] { recalculateStatus(); });
  nextstageAnim = &canvas.add<ui::Curtain>();
}

void CampMgr::buildMenus(Widget& canvas) {
  // Three full-size layers are added in this order so that the backdrops lie under every menu and
  // the sub-panels over every menu, whichever menu owns them.
  auto& backdrops = canvas.add<Widget>(Place::filling());
  auto& menus = canvas.add<Widget>(Place::filling());
  auto& subPanels = canvas.add<Widget>(Place::filling());
  home_ = &menus.add<HomeMenu>(*this, subPanels);
  equipment_ = &menus.add<EquipmentMenu>(*this, subPanels);
  companions_ = &menus.add<CompanionMenu>(*this, subPanels);
  tank_ = &menus.add<TankMenu>(*this, subPanels);

  for (int index = 0; Widget * menu : std::array<Widget*, 4>{home_, equipment_, companions_, tank_}) {
    const std::string_view picture = menuLooks[index++].backdrop;
    scene().preload(picture);
    Image& backdrop = ui::backdrop(backdrops, picture);
    backdrop.animator.use(ui::fading);
    // The tab's button is still unset here; buildGlobalButtons() fills it in.
    tabs_->tabs.push_back({&backdrop, menu});
  }
  // The menus put their panels into subPanels while they are constructed, so the layer is complete
  // only after all four have been made.
  for (Object* panel : subPanels.children()) tabs_->submenuAnimator.push_back(dynamic_cast<Widget*>(panel));
}

void CampMgr::buildGlobalButtons(Widget& canvas) {
  ui::panel(canvas, {64, 0, 208, 1040, Anchor::Left}, "ui/panel_dark");
  auto& frame = canvas.add<Widget>(buttonFrame);
  ui::label(frame, {buttonX, 306, buttonWidth, 72}, "ペルカ号\nキャンプ", ui::outlined(26));
  for (int menu = 0; ui::Tabs::Tab & tab : tabs_->tabs) {
    // The index is captured by value, because the loop variable goes on changing and is gone by
    // the time a button is pressed.
    tab.button =
        &addGlobalButton(frame, menuButtonY[menu], 98, menuLooks[menu], [this, menu] { gmButton(menu); });
    ++menu;
  }
  sortieButton_ = &addGlobalButton(frame, -274, 144, {.icon = "ui/icon_flag", .caption = "出撃"},
                                   [this] { gameStart(); });
  sortieButton_->SetSprite(ui::Face::Primary);
}

}  // namespace pelka
