#pragma once

#include <array>
#include <span>

#include "core/ui/kit.h"

namespace pelka {

/// A half of the road, and the answer above it.
enum class Side { Left, Right };

/// The half that the tank is on; the very middle counts as the right.
Side tankSide();

/// The character id of a silhouette, and of the wrong answer that is offered with it.
struct Question {
  int answer, decoy;
};

/// The quiz boss's panel for one question. Touches pass through it.
class mudeki0 : public Widget {
 public:
  /// Has the glyphs of every panel drawn now, so that none holds up the frame in which it opens.
  static void prepareGlyphs(Widget& canvas, std::span<const Question> questions);

  mudeki0();

  void setParam(Question question, Side correct);
  /// Shows what is left of `rimit` frames after `now` of them.
  void setTimebar(int now, int rimit);
  /// Lights up the answer on the tank's side.
  void setSelect();
  /// Reveals the silhouette, marks the answer at `loc` as right or wrong, and then withdraws.
  void isCollect(bool right, Side loc);

  bool remove = false;  ///< It has withdrawn, and may be destroyed.

 protected:
  void step() override;

 private:
  /// What belongs to one side.
  struct Choice {
    Image& area;
    Image& portrait;
    Text& name;
    Image& verdict;
    Image& signpost;
  };

  Choice addChoice(Side side);
  Choice& choice(Side side) { return choices_[static_cast<std::size_t>(side)]; }
  void withdraw();

  Widget& guide_;  // Below the card: shows where the road is divided.
  Image& card_;
  Image& quizImage;  // The silhouette.
  Image& timebar;
  std::array<Choice, 2> choices_;
  bool delflg = false;  // It is withdrawing.
};

}  // namespace pelka
