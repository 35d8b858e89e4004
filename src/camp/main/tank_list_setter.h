#pragma once

#include <array>

#include "core/ui/kit.h"

namespace pelka::camp {

class TankMenu;

/// One row of the skill tree. The tree grows sideways, so a row's two nodes stand one above the other.
class tankListSetter : public Widget {
 public:
  static constexpr Vec2 rowSize{220, 100};

  tankListSetter(TankMenu& menu, int row);

  /// Brings the row up to date with the levels held.
  void SetValue();
  /// The colour of a level's label.
  static Color setColor(int level);

 protected:
  void step() override;

 private:
  struct Node {
    int index;
    Button* button;
    Image* plate;
    Text* level;
  };

  void addNode(int node, float y);

  TankMenu& menu_;
  int thisIndex;  ///< The row.
  std::vector<Node> nodes_;
  Image* tankenhancelock = nullptr;
};

}  // namespace pelka::camp
