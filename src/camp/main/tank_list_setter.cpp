/*
 * Builds one row of the skill tree and keeps it in step with the levels held. The constructor
 * draws the cords and one or two node buttons, and records in nodes_ the parts that change.
 * SetValue then rewrites those parts from SkillTree and Stock. After a change of levels the menu
 * sets a shared counter, and the rows' step calls refresh and count down until it is used up.
 */
#include "camp/main/tank_list_setter.h"

#include <fmt/format.h>

#include "camp/main/skill_tree.h"
#include "camp/main/tank_menu.h"
#include "core/bounds.h"
#include "core/stock.h"
#include "core/util.h"

namespace pelka::camp {
namespace {

constexpr Vec2 nodeSize{176, 148};
constexpr float branchY = 92;
constexpr Color maxedColor{1, 0, 0};

// clang-format off
constexpr std::array<Color, tank::maxSkillLevel + 1> levelColors{{
  {1, 1, 1}, {1, 1, 0.8f}, {1, 1, 0.6f}, {1, 1, 0.4f}, {1, 1, 0.2f},
  {1, 0.8f, 0}, {1, 0.6f, 0}, {1, 0.4f, 0}, {1, 0.2f, 0}, {1, 0, 0}, {1, 0, 0},
}};
// clang-format on

void addCord(Widget& row, Place place) {
  row.add<Image>(place, "ui/white", Image::Fit::Stretch).color = Color::hex(0xc2a36b);
}

}  // namespace

tankListSetter::tankListSetter(TankMenu& menu, int row) : menu_(menu), thisIndex(row) {
  constexpr float cord = 6, stub = (rowSize.x - nodeSize.x) / 2;
  const bool branches = tank::skill[SkillTree::bottomNode(row)].status != Status::None;
  if (branches) {
    addCord(*this, {0, 0, rowSize.x, cord});
    // Fills the gap between the two nodes exactly: their centres are 184 apart and each is 148
    // high, which leaves 36.
    addCord(*this, {0, 0, cord, 2 * branchY - nodeSize.y});
    addNode(SkillTree::topNode(row), branchY);
    addNode(SkillTree::bottomNode(row), -branchY);
  } else {
    // The stub is (220 - 176) / 2 = 22 wide and centred at -99, so it runs from the row's edge at
    // -110 to the node's at -88. The first row has no neighbour on this side.
    if (row > 0) addCord(*this, {(stub - rowSize.x) / 2, 0, stub, cord});
    if (row + 1 < SkillTree::rowCount()) addCord(*this, {(rowSize.x - stub) / 2, 0, stub, cord});
    addNode(SkillTree::topNode(row), 0);
  }
  tankenhancelock = &ui::image(*this, {branches ? 0 : -nodeSize.x / 2, 0, 60, 60}, "ui/icon_lock");
  // Comes last because it writes through the lock and the recorded nodes.
  SetValue();
}

void tankListSetter::addNode(int node, float y) {
  Button& button = ui::button(*this, {0, y, nodeSize.x, nodeSize.y}, "",
                              [this, node] { menu_.ta_m_showDetail(node); }, {.sound = Sfx::Confirm});
  button.name = fmt::format("skill{}", node);
  ui::image(button, {-40, 29, 64, 64}, statusIcon(tank::skill[node].status));
  ui::label(button, {0, -31, 156, 54}, Util::getCustomTitleText(node), {.size = 21, .lineHeight = 1.15f});
  Image& plate = ui::image(button, {35, 29, 80, 44}, "ui/plate");
  nodes_.push_back({node, &button, &plate, &ui::label(plate, {0, 2, 72, 36}, "", {.size = 26})});
}

void tankListSetter::SetValue() {
  const bool shown = SkillTree::isShown(thisIndex), locked = SkillTree::isLocked(thisIndex);
  opacity = shown ? 1 : 0;
  // A hidden row also gives up its size, so that it takes no room once the list is laid out again.
  size = shown ? rowSize : Vec2{};
  tankenhancelock->active = locked;
  for (const Node& node : nodes_) {
    const int level = Stock::skillLevel(node.index);
    const bool maxed = !SkillTree::nextLevel(node.index);
    node.level->setText(maxed ? "MAX" : fmt::format("Lv{}", level));
    node.level->setColor(maxed ? maxedColor : setColor(level));
    node.plate->color = maxed ? ui::gold : ui::plum;
    node.button->interactable = !locked;
  }
}

Color tankListSetter::setColor(int level) {
  // A level outside the table gets a light grey instead of a read past its end.
  return hasRow(levelColors, level) ? levelColors[level] : Color{0.9f, 0.9f, 0.9f};
}

void tankListSetter::step() {
  if (menu_.ta_m_listRefresh <= 0) return;
  // Refreshes before counting, so the refresh that takes the counter to 0 is still done. With 20
  // rows, a counter of 200 gives each row ten refreshes.
  SetValue();
  --menu_.ta_m_listRefresh;
}

}  // namespace pelka::camp
