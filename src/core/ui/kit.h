#pragma once

#include <optional>

#include "core/prelude.h"
#include "core/sfx.h"
#include "platform/ui/controls.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"

/// The game's widgets, in its own look. Touch targets are at least 72 px each way, and text at least 18 px.
namespace pelka::ui {

inline constexpr Color plum = Color::hex(0x241a3a);
inline constexpr Color faded = Color::hex(0x6f5f7d);
inline constexpr Color paper = Color::hex(0xfff8e7);
inline constexpr Color gold = Color::hex(0xffd970);
inline constexpr Color red = Color::hex(0xc92a4b);
inline constexpr Color green = Color::hex(0x1d7a72);

/// Pictures of buttons.
namespace Face {
inline constexpr std::string_view Plain = "ui/button", Primary = "ui/button_primary", On = "ui/button_on",
                                  Off = "ui/button_off", Danger = "ui/button_danger";
}

/// Light, outlined text for anywhere but on a cream card.
constexpr TextStyle outlined(float size, Align align = Align::Centre) {
  return {.size = size, .color = paper, .align = align, .outline = plum};
}

Text& label(Widget& parent, Place place, std::string markup, const TextStyle& style = {});
Image& image(Widget& parent, Place place, std::string_view picture);
/// A card that stops the pointer.
Image& panel(Widget& parent, Place place, std::string_view picture = "ui/panel");
/// A title on a ribbon; returns the title.
Text& ribbon(Widget& parent, Place place, std::string title);
/// Covers the whole screen.
Image& backdrop(Widget& parent, std::string_view picture);
ScrollList& scrollList(Widget& parent, Place place, Vec2 gap = {8, 8});
Slider& slider(Widget& parent, Place place);
Toggle& toggle(Widget& parent, Place place, std::string text, std::function<void()> changed);

struct ButtonStyle {
  std::string_view face = Face::Plain;
  std::string_view icon;  ///< Beside the text, or in the middle when there is none.
  float textSize = 28;
  std::optional<Sfx> sound = Sfx::Tap;  ///< None where the action has a sound of its own.
  bool wraps = false;                   ///< A long text takes a second line before it shrinks.
};

class TextButton : public Button {
 public:
  TextButton(Place place, std::string text, const ButtonStyle& style);

  Text& caption;

 protected:
  void onClick() override;

 private:
  std::optional<Sfx> sound_;
};

/// A button with no text is named after its icon.
TextButton& button(Widget& parent, Place place, std::string text, std::function<void()> action,
                   const ButtonStyle& style = {});

/// A card with a title, over a veil that dims and blocks the whole screen. It starts out of view; it is shown
/// either by moving it to the centre or, when it has been given an animation, by playing "Show".
class Dialog : public Widget {
 public:
  static constexpr Vec2 parked{0, 1500};

  Dialog(Vec2 cardSize, std::string title, const Animation* animation = nullptr);

  Image& card;
  Text& heading;

  /// Puts a close button on the card's upper right corner.
  TextButton& addCloseButton(std::function<void()> close);
  [[nodiscard]] bool isOpen() const;

 protected:
  void arrange() override;

 private:
  bool wasOpen_ = false;
};

/// The drop curtain between scenes. It starts closed; "In" raises it, "Out" lowers it, and "Clash" drops it
/// with a thud. While it is down or falling, nothing behind it can be pressed.
class Curtain : public Widget {
 public:
  Curtain();
};

// Animations for widgets. Each starts hidden and has the states "Show" and "Hide".
extern const Animation fading;
extern const Animation popping;
extern const Animation slidingUp;
extern const Animation slidingDown;
extern const Animation slidingFromRight;

}  // namespace pelka::ui
