/*
 * Reads a folder's index.txt into a catalog of pictures cut from atlas pages, and works out where
 * a layer's idle motion stands at a given moment. The constructor goes through the index once, in
 * order: a layer counts only after its page and its picture, since it is measured against the
 * sizes of both.
 */
#include "platform/pictures.h"

#include <fmt/core.h>

#include <array>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"

namespace platform {
namespace {

std::istream& operator>>(std::istream& in, Vec2& v) { return in >> v.x >> v.y; }

Motion::Kind motionKind(std::string_view name) {
  // The order must match Motion::Kind, as the position in this list is cast to the enum. An
  // unknown name gives Still.
  constexpr std::array<std::string_view, 10> names{"still", "sway", "spin", "bob",     "slide",
                                                   "pulse", "flap", "wind", "flicker", "blink"};
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? Motion::Kind::Still : static_cast<Motion::Kind>(found - names.begin());
}

/// The index measures from the upper left corner, with y pointing down.
Picture::Layer readLayer(std::istream& in, int page, Vec2 pageSize, Vec2 pictureSize) {
  Vec2 source, sourceSize, box, boxSize, pivot;
  std::string kind;
  Motion motion;
  in >> source >> sourceSize >> box >> boxSize >> kind >> motion.amount >> motion.period >> motion.phase >>
      pivot;

  // For a picture of 100 by 60, the corner (0, 0) becomes (-50, 30).
  const auto centred = [&](Vec2 p) { return Vec2{p.x - pictureSize.x / 2, pictureSize.y / 2 - p.y}; };
  motion.kind = motionKind(kind);
  motion.pivot = centred(pivot);
  // With y pointing down, the lower edge is y plus the height. A source at (20, 10) of 40 by 30 on
  // a page of 200 by 100 gives min (0.1, 0.4) and max (0.3, 0.1).
  return {{.page = page,
           .source = {Vec2{source.x, source.y + sourceSize.y} / pageSize,
                      Vec2{source.x + sourceSize.x, source.y} / pageSize},
           .box = {centred({box.x, box.y + boxSize.y}), centred({box.x + boxSize.x, box.y})}},
          motion};
}

}  // namespace

Motion::Moment Motion::at(double seconds) const {
  const double turns = seconds / period + phase;
  const auto cycle = static_cast<float>(turns - std::floor(turns));
  const float wave = amount * sinDeg(360 * cycle);
  // Falls from 1 to 1 - amount at half a cycle and rises again: 0.2 gives 0.8 there.
  const float dip = 1 - amount * (1 - cosDeg(360 * cycle)) / 2;
  const auto aboutPivot = [this](Vec2 scale, float angle) {
    return Moment{Transform::of(pivot, scale, polar(angle)) * Transform{.origin = -pivot}};
  };
  switch (kind) {
    case Kind::Still: return {};
    case Kind::Sway: return aboutPivot({1, 1}, -wave);
    // Uses turns rather than cycle, or an amount of 90 would jump back to 0 after each period.
    case Kind::Spin: return aboutPivot({1, 1}, static_cast<float>(-std::fmod(turns * amount, 360)));
    case Kind::Bob: return {{.origin = {0, wave}}};
    case Kind::Slide: return {{.origin = {wave, 0}}};
    case Kind::Pulse: return aboutPivot({1 + wave, 1 + wave}, 0);
    case Kind::Flap: return aboutPivot({1, dip}, 0);
    case Kind::Wind: return aboutPivot({dip, 1}, 0);
    case Kind::Flicker: return {.opacity = dip};
    case Kind::Blink: return {.opacity = cycle > 1 - amount ? 1.f : 0.f};
  }
  return {};
}

PictureCatalog::PictureCatalog(const std::string& folder) {
  const std::string indexFile = folder + "/index.txt";
  const std::optional<std::string> text = readFile(indexFile);
  if (!text) logError(fmt::format("missing asset {}", indexFile));
  std::istringstream index(text.value_or(""));

  std::map<std::string, int> pageNumbers;
  Picture* picture = nullptr;
  // Words are read in pairs, whatever the line breaks. The 14 words left over from a layer on an
  // unknown page pass as seven pairs that match no record.
  for (std::string record, name; index >> record >> name;) {
    if (record == "page") {
      pageNumbers[name] = static_cast<int>(pages_.size());
      Page& page = pages_.emplace_back(Page{fmt::format("{}/{}", folder, name)});
      index >> page.width >> page.height >> page.stripHeight;
    } else if (record == "picture") {
      picture = &pictures_[name];
      picture->name = name;
      index >> picture->size >> picture->border;
    } else if (record == "layer" && picture && pageNumbers.contains(name)) {
      const int number = pageNumbers[name];
      const Vec2 pageSize = toVec2(page(number).width, page(number).height);
      picture->layers.push_back(readLayer(index, number, pageSize, picture->size));
    }
  }
  // Scene::drawChildren takes a picture's first layer without asking, so none may stay without
  // layers.
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.layers.empty(); });
}

const Picture* PictureCatalog::find(std::string_view name) {
  if (const auto found = pictures_.find(name); found != pictures_.end()) return &found->second;
  if (!name.empty() && missing_.emplace(name).second) logError(fmt::format("missing picture {}", name));
  return nullptr;
}

std::set<int> PictureCatalog::pagesOf(std::string_view namePrefix) const {
  std::set<int> pages;
  // Names are sorted, so those with the prefix lie side by side from here on.
  for (auto it = pictures_.lower_bound(namePrefix);
       it != pictures_.end() && it->first.starts_with(namePrefix); ++it)
    for (const Picture::Layer& layer : it->second.layers) pages.insert(layer.tile.page);
  if (pages.empty()) logError(fmt::format("missing pictures {}*", namePrefix));
  return pages;
}

}  // namespace platform
