/*
 * Builds the workshop's widgets and keeps pointers to those that the running scene changes. The
 * constructor lays out the canvases, buildDealer the shopkeeper and the developer's board, and
 * buildTabs the four tabs with their buttons. Rows of tabLooks, the menus and the entries in tabs_
 * all follow the order of WorkMgr::Tab, so a new tab needs its place in each of them.
 */
#include "camp/workshop/tutorial_slides.h"
#include "camp/workshop/work_mgr.h"
#include "core/bounds.h"
#include "core/ps.h"
#include "core/ui/settings.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr float barY = -48, barHeight = 76;
constexpr float dealerX = -512;

// The x values don't follow the row order: from the left come Materials, Improvement, Creation and
// Dolls. They are 224 apart, which leaves 8 between buttons 216 wide.
struct TabLook {
  const char* title;
  std::string_view icon;
  float x;
  const char* dealerLine;
};

// By `WorkMgr::Tab`.
constexpr std::array<TabLook, WorkMgr::TabCount> tabLooks{{
    {"素材交換", "ui/icon_swap", -270, "いらっしゃい！\nどんなガラクタも\n取りかえまっせ。"},
    {"人形制作", "ui/icon_doll", 402, "すんまへんなあ、\nそっちはまだ\n工事中ですねん。"},
    {"装備改良", "ui/icon_wrench", -46, "みがけば光る、\nたたけば強なる。\nまかしとき！"},
    {"装備制作", "ui/icon_hammer", 178, "材料さえあれば\nなんでも\nこしらえまっせ。"},
}};

Widget& addDollMenu(const ShopFloor& floor) {
  Widget& menu = floor.addMenu();
  // The card spans the list and detail places of ShopFloor together, from -384 to 628.
  Image& card = ui::panel(menu, {122, -44, 1012, 608}, "ui/panel_dark");
  drawRoadworks(card.add<Widget>(Place{0, 80}));
  ui::label(card, {0, -190, 900, 100}, dollMenuNotice, ui::outlined(30));
  return menu;
}

}  // namespace

WorkMgr::WorkMgr() : tabs_(add<ui::Tabs>(ps.C_Wmenuindex)) {
  for (const char* folder : {"materials/", "equipment/", "workshop/", "heroine/", "dolls/large/"})
    scene().preload(folder);
  Widget& canvas = scene().addCanvas("Canvas");
  ui::backdrop(canvas, "backdrops/workshop");
  buildDealer(canvas);
  auto& menus = canvas.add<Widget>(Place::filling());
  buildTabs({menus, scene().addCanvas("SubPanels"), tabs_});

  Widget& overlays = scene().addCanvas("Overlays");
  auto& settings = overlays.add<ui::SettingsOverlay>();
  tutorial = &overlays.add<ui::SlideDeck>();
  nextstageAnim = &overlays.add<ui::Curtain>();

  ui::button(canvas, {128, barY, 228, barHeight, Anchor::TopLeft}, "キャンプへ", [this] { gotoCamp(); },
             {.icon = "ui/icon_home", .textSize = 26, .sound = {}});
  // Capturing the local reference binds the handler to the overlay widget itself, so it still
  // works after the constructor has returned.
  ui::button(canvas, {-54, barY, 84, barHeight, Anchor::TopRight}, "",
             [&settings] { settings.menuOpen(true); }, {.icon = "ui/icon_gear"});
}

void WorkMgr::buildDealer(Widget& layer) {
  ui::ribbon(layer, {dealerX, 216, 240}, "ムデキ堂");
  dealerLine_ = &ui::label(ui::image(layer, {dealerX, 50, 232, 136}, "ui/bubble"), Place::filling(12, 12), "",
                           {.size = 24});
  ui::image(layer, {dealerX, -26}, "workshop/bubble_tail");
  ui::image(layer, {dealerX + 4, -178, 264, 264}, "bosses/mudeki/figure");

  debugButton_ = &ui::button(layer, {36, 36, 72, 72, Anchor::BottomLeft}, "", [this] { checkValue(); },
                             {.face = "", .icon = "ui/icon_key"});
  debugButton_->name = "debug";
  debugButton_->opacity = 0.3f;
  Image& board = ui::image(layer, {dealerX, -10, 232, 372}, "ui/panel_dark");
  // The label has to stay a direct child of the board, because checkValue and refreshDealer show
  // and hide the board through dt->parent().
  dt = &ui::label(board, Place::filling(28, 16), "", ui::outlined(20, Align::Left));
}

void WorkMgr::buildTabs(const ShopFloor& floor) {
  // materials_ is looked up when the callback runs, not here, so it only has to be set before an
  // equipment tab first calls this.
  const auto refreshMaterials = [this] { materials_->ma_m_setMaterialList(); };
  materials_ = &add<MaterialTab>(floor);
  improvement_ = &add<EquipTab>(floor, EquipTab::Work::Improvement, refreshMaterials);
  creation_ = &add<EquipTab>(floor, EquipTab::Work::Creation, refreshMaterials);

  const std::array menus{&materials_->menu, &addDollMenu(floor), &improvement_->menu, &creation_->menu};
  for (const Tab tab : {Materials, Dolls, Improvement, Creation}) {
    const TabLook& look = tabLooks[tab];
    Button& button = ui::button(floor.menus, {look.x, barY, 216, barHeight, Anchor::Top}, look.title,
                                [this, tab] { gmButton(tab); }, {.icon = look.icon, .sound = {}});
    tabs_.tabs.push_back({.gmenuAnimator = menus[tab], .button = &button});
  }
}

// An index outside the table still gets a line, that of the nearer end: 7 would show the one for
// Creation. The board is closed as well, so a plan from the previous tab does not stay up.
void WorkMgr::refreshDealer() {
  dealerLine_->setText(nearestRow(tabLooks, ps.C_Wmenuindex).dealerLine);
  debugButton_->active = openEquipTab() != nullptr;
  dt->parent()->active = false;
}

}  // namespace pelka
