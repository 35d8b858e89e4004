#pragma once

#include "core/ui/kit.h"

namespace pelka::ui {

struct Slide {
  std::string title, detail;
  /// Adds the slide's pictures to a stage of `SlideDeck::stageSize`, which clips them.
  std::function<void(Widget& stage)> illustrate;
};

/// Illustrated slides with arrows, and a button that appears on the last. Tutorials and the story all use it.
class SlideDeck : public Dialog {
 public:
  static constexpr Vec2 stageSize{800, 360};

  /// `parking` is where it waits while it is not in view.
  explicit SlideDeck(Vec2 parking = {1600, 1000});

  /// While set, the deck is at the centre and fades in from its present opacity.
  bool inView = false;
  TextButton& nextButton;

  /// Replaces the slides, shows the first and makes the deck transparent, ready to fade in.
  void load(std::vector<Slide> slides, std::string nextLabel, std::function<void()> next);
  void setSlide(int index);
  void onLeft();
  void onRight();
  [[nodiscard]] int slide() const { return slide_; }

 protected:
  void step() override;

 private:
  [[nodiscard]] int lastSlide() const { return static_cast<int>(slides_.size()) - 1; }

  Widget& stage_;
  Text& detail_;
  TextButton& left_;
  TextButton& right_;
  Vec2 parking_;
  std::vector<Slide> slides_;
  std::vector<Widget*> pictures_;
  int slide_ = 0;
};

}  // namespace pelka::ui
