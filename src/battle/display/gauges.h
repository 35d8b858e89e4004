#pragma once

#include <array>

#include "battle/display/numbers.h"
#include "platform/ui/widget.h"

namespace pelka {

/// The tank's hit points: a number on its dome and a bar under its tracks.
class charhp_progress : public Object {
 public:
  charhp_progress();

 protected:
  void setUp() override { step(); }
  void step() override;

 private:
  float value = -1;  // The hit points last drawn.
  Sprite& bar;
  DigitStrip& val;
};

/// The boss's hit points in percent, in three rings that empty in turn, one for each phase.
class bosshp_progress : public Object {
 public:
  static constexpr std::string_view path = "/objects/bosshp";

  /// The dial keeps out from under `cornerButton`, which is in the screen's upper right corner.
  explicit bosshp_progress(const Widget& cornerButton);

 protected:
  void step() override;

 private:
  void keepDialInView();

  const Widget& cornerButton_;
  Sprite& dial_;
  Sprite& bar25;   // From 50 to 0 percent.
  Sprite& bar50;   // From 75 to 50.
  Sprite& bar100;  // From 100 to 75.
  DigitStrip& digits_;
};

/// The face of a seated companion, bobbing along behind the tank on a stick.
class party_progress : public Sprite {
 public:
  explicit party_progress(int seat);

 protected:
  void setUp() override;
  void step() override;

 private:
  void follow();

  int id;                                // The seat.
  float counter = 0;                     // Frames.
  std::array<float, 3> barmax{0, 0, 1};  // Where the green, yellow and red parts of its spirit ring end.
  Sprite& stick;
  Sprite& face;
  Sprite& barr;
  Sprite& bary;
  Sprite& barg;
};

}  // namespace pelka
