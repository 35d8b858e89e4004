#pragma once

#include <array>
#include <string_view>
#include <vector>

/// The story, written as a play: who stands where, and who says what.
namespace pelka::script {

enum Role { Pelka, Mirube, Mudeki, Doruki, Obaku, Gusara, Piyora, Posta, Tank };
enum Mood { Talk, Joy, Surprise, Doubt, Anger, Sweat, Dizzy };

/// One slide.
struct Line {
  Role speaker;
  std::string_view text;
  Mood mood = Talk;
  std::string_view prop;  ///< A picture of the thing that is spoken of.
};

struct Act {
  std::string_view set;    ///< The picture behind the cast.
  std::vector<Role> cast;  ///< From left to right.
  std::vector<Line> lines;
};

struct Chapter {
  std::string_view exitLabel;
  std::vector<Act> acts;
};

/// The stories that can be shown. From `writtenChapters` on, one is only a notice that it is still to come.
const std::array<Chapter, 7>& chapters();
inline constexpr int writtenChapters = 6;

}  // namespace pelka::script
