#pragma once

#include "core/ui/kit.h"

namespace pelka {
class CampMgr;
}

namespace pelka::camp {

/// Values of `ps.C_menuindex` in the main camp.
namespace MenuId {
enum Index { Home, Equipment, Companions, Tank };
}

/// One of the camp's four menus. It fills the room beside the global buttons.
class Menu : public Widget {
 public:
  static constexpr Place area{95, 0, 1060, 720};

  Menu(CampMgr& camp, std::string title);

 protected:
  CampMgr& maintl;  ///< The main camp.
};

/// A dialog over a menu. The global buttons stay within reach beside it.
class SubPanel : public ui::Dialog {
 public:
  /// The largest card that leaves the global buttons and the guide's prompt free.
  static constexpr Vec2 fullSize{1050, 580};

  SubPanel(Vec2 cardSize, std::string title);

  /// A panel that is open already stays as it is.
  void open();
  void close();
};

/// The tank, which is decked out further with each seat that it gains.
std::string tankPicture();
/// The icon of a status id.
std::string statusIcon(int status);
/// A title without its line break.
std::string oneLine(std::string_view title);

}  // namespace pelka::camp
