#pragma once

#include "platform/text/typesetter.h"
#include "platform/ui/widget.h"

namespace platform {

/// Text with markup (see `parseMarkup`) in a box. Pass text from outside through `literal`.
class Text : public Widget {
 public:
  Text(Place place, std::string markup, TextStyle style);

  void setText(std::string markup);
  void setColor(Color color);
  [[nodiscard]] const std::string& text() const { return markup_; }
  /// What the player reads: the text without its markup.
  [[nodiscard]] std::string plainText() const;
  [[nodiscard]] const TextStyle& style() const { return style_; }
  /// The text as it is placed in the box.
  const SetText& layout() const;

 protected:
  /// New text has its glyphs drawn even while hidden, ahead of need; once only, so that it cannot crowd the
  /// text in view out of the atlas frame after frame.
  void arrange() override {
    if (generation_ == unprepared) prepare();
  }
  void onScreenResized() override { generation_ = unprepared; }
  void paint(const Painter& painter) const override;

 private:
  struct Glyph {
    Tile tile;
    Color color;
  };

  static constexpr int unprepared = -1;

  void prepare() const;

  std::string markup_;
  TextStyle style_;

  // Derived from the above, for the box and the glyph atlas that they were made for.
  mutable SetText set_;
  mutable std::vector<Glyph> glyphs_;
  mutable Vec2 box_;
  mutable int generation_ = unprepared;
};

}  // namespace platform
