#include "platform/web/page.h"

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/step_pacer.h"
#include "platform/ui/pointers.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/view.h"
#include "platform/web/host.h"

namespace platform {
namespace {

std::string inboxText;

/// The game's textures as the page holds them.
class Textures {
 public:
  /// Asks for what the list needs; true when all of it is there to draw.
  bool prepare(const DrawList& list, Runtime& game) {
    std::set<int> wanted = game.scene().preloadedPages();
    list.forEachBatch([&](const Mesh::Batch& batch, const Quad*) { wanted.insert(batch.page); });
    wanted.erase(glyphPage);
    bool ready = true;
    for (const int number : wanted) {
      const auto [state, isNew] = pages_.try_emplace(number, State::Loading);
      if (isNew) load(number, game.pictures());
      ready = ready && state->second != State::Loading;
    }
    // The last frame's pages stay until the next one can be drawn, since the loading sign shows it meanwhile.
    if (ready && std::exchange(resourceEpoch_, game.scene().resourceEpoch()) != game.scene().resourceEpoch())
      std::erase_if(pages_, [&](const auto& entry) {
        if (wanted.contains(entry.first)) return false;
        host::releasePage(entry.first);
        return true;
      });
    uploadGlyphs(game.fonts());
    return ready;
  }

  void uploadGlyphs(Fonts& fonts) {
    std::vector<Fonts::Region> changes = fonts.takeChanges();
    if (!std::exchange(glyphsUploaded_, true)) changes = {fonts.usedRegion()};
    for (const Fonts::Region& region : changes)
      host::uploadGlyphs(fonts.coverage().data(), Fonts::atlasSide, region.x, region.y, region.width,
                         region.height);
  }

  void loaded(int page, bool ok) {
    const auto found = pages_.find(page);
    if (found == pages_.end()) return;
    if (!ok) logError(fmt::format("missing asset: page {} of the art", page));
    // A page that cannot be had is drawn as nothing, rather than holding the game forever.
    found->second = ok ? State::Ready : State::Missing;
  }

  /// After the context was lost: nothing is on the page any more.
  void forget() {
    pages_.clear();
    glyphsUploaded_ = false;
  }

 private:
  enum class State { Loading, Ready, Missing };

  static void load(int number, const PictureCatalog& catalog) {
    const PictureCatalog::Page& page = catalog.page(number);
    host::loadPage(number, page.stem.data(), page.stem.size(), page.width, page.height, page.stripHeight);
  }

  std::map<int, State> pages_;
  int resourceEpoch_ = -1;
  bool glyphsUploaded_ = false;
};

/// What shows while the game waits for a page: the last frame, dimmed, with a wind-up key at the lower right
/// corner that turns beside 「よみこみ中」. It is drawn only from what is there already: the glyphs, and the
/// key where its page is still on hand.
class LoadingSign {
 public:
  /// The sign at `seconds` into the wait, in the draw list's form, over a screen in layout pixels.
  const DrawList& paint(Runtime& game, double seconds) {
    list_.clear();
    const Screen& screen = game.screen();
    const Transform layoutToVertex = Transform::of({0, screen.size.y}, {1, -1}) * screen.layoutToScreen();
    const Vec2 visible = screen.visibleLayout();
    const Painter veil{list_.meshFor(0, host::plainPage), layoutToVertex};
    veil.tile({.page = host::plainPage, .box = Rect::around({}, visible)}, veilColor);

    // The key turns a quarter at a time, as a hand winds it, and rests between turns.
    const Vec2 corner{visible.x / 2, -visible.y / 2};
    const double turns = seconds / turnSeconds;
    const double whole = std::floor(turns);
    const double part = std::min((turns - whole) * 2, 1.0);
    const auto angle = static_cast<float>(-90 * (whole + part * part * (3 - 2 * part)));
    if (key_) {
      const Painter painter{list_.meshFor(1, 0),
                            layoutToVertex * Transform::of(corner + keyPlace, {1, 1}, polar(angle))};
      painter.picture(*key_, {keySize, keySize}, Color{}, seconds);
    }
    text_.draw(Painter{list_.meshFor(1, 0), layoutToVertex * Transform::of(corner + textPlace, {1, 1})});
    return list_;
  }

 private:
  /// A text that is painted by hand rather than as part of a scene.
  class Caption : public Text {
   public:
    using Text::Text;
    void draw(const Painter& painter) const { paint(painter); }
  };

  static constexpr Color veilColor = Color::hex(0x120c22, 0.55f);
  static constexpr double turnSeconds = 0.4;
  static constexpr float keySize = 60;
  static constexpr Vec2 keyPlace{-70, 62};  ///< From the lower right corner, in layout pixels.
  static constexpr Vec2 textPlace{-70 - 50 - 120, 62};

  const Picture* key_ = findPicture("ui/icon_key");
  Caption text_{
      {.width = 240, .height = 52},
      "<b>よみこみ中</b>",
      {.size = 30, .color = Color::hex(0xfff8e7), .align = Align::Right, .outline = Color::hex(0x241a3a)}};
  DrawList list_;
};

class Page {
 public:
  Page(std::unique_ptr<Runtime> game, std::function<void()> beforeStep)
      : game_(std::move(game)), beforeStep_(std::move(beforeStep)) {}

  void frame(double milliseconds) {
    if (hidden_ || waiting_) lastFrame_ = std::max(lastFrame_.value_or(milliseconds), milliseconds);
    if (hidden_) return;
    followTextFocus();
    // While a page is still on its way, game time stands still, as it does on a machine that blocks to load:
    // each frame only tries to draw, and `draw` waits on while anything is missing.
    if (waiting_) {
      waiting_ = false;
    } else {
      stepUntil(milliseconds);
      if (!frameClock.drawDue(stepsUndrawn_)) return;
      stepsUndrawn_ = 0;
    }
    draw();
    if (waiting_) showWaiting(milliseconds);
  }

  void catchUp(double milliseconds) {
    if (!hidden_ && !waiting_) stepUntil(milliseconds);
  }

  void resize(Vec2 cssSize, float pixelRatio) {
    viewport_ = letterbox(std::max(toInt(std::round(cssSize.x * pixelRatio)), 1),
                          std::max(toInt(std::round(cssSize.y * pixelRatio)), 1));
    game_->resize(toVec2(viewport_.width, viewport_.height));
    cssToScreen_ =
        Transform::of(toVec2(-viewport_.x, viewport_.y + viewport_.height), Vec2{1, -1} * pixelRatio);
    if (!hidden_ && !waiting_) draw();
  }

  void post(auto event) { game_->input().post(std::move(event)); }

  void pointer(int id, Touch::Phase phase, Vec2 css) {
    if (auto touch = fingers_.touch(id, phase, cssToScreen_(css))) post(*touch);
  }

  [[nodiscard]] bool fieldAt(Vec2 css) const {
    return dynamic_cast<const TextField*>(platform::Pointers::widgetAt(cssToScreen_(css))) != nullptr;
  }

  void wheel(Vec2 css, float notches) { post(Wheel{cssToScreen_(css), notches}); }

  void focusLost() {
    fingers_.clear();
    post(FocusLost{});
  }

  void setVisible(bool shown) {
    if (hidden_ == !shown) return;
    hidden_ = !shown;
    lastFrame_.reset();
    if (hidden_) focusLost();
    services().audio->setSuspended(hidden_);
  }

  void pageLoaded(int page, bool ok) { textures_.loaded(page, ok); }

  void contextRestored() {
    textures_.forget();
    waiting_ = true;
  }

  void facesReplaced() { game_->fonts().reopen(); }

 private:
  /// Takes the steps that the time since the last call is worth. The frames' clock and the timer's are one,
  /// but a frame's time is when it began, which can be before a timer that ran just ahead of it.
  void stepUntil(double milliseconds) {
    const std::optional<double> last = lastFrame_;
    lastFrame_ = std::max(last.value_or(milliseconds), milliseconds);
    const int steps = pacer_.stepsFor(StepPacer::Seconds{last ? (*lastFrame_ - *last) / 1000 : 0});
    for (int i = 0; i < steps; ++i) {
      if (beforeStep_) beforeStep_();
      game_->step();
    }
    stepsUndrawn_ += steps;
  }

  void draw() {
    const DrawList& list = game_->buildDrawList();
    if (!textures_.prepare(list, *game_)) {
      waiting_ = true;
      return;
    }
    vertices_.clear();
    batches_.clear();
    add(list);
    submit();
    drawnOnce_ = true;
    if (waitingSince_) {
      waitingSince_.reset();
      sign_.reset();
      host::waiting(host::Waiting::Ended);
    }
  }

  /// Once the wait has lasted a moment, draws the last frame again with the loading sign over it, at every
  /// frame, so that the screen never looks hung. Before the first frame, the page's own look stands.
  void showWaiting(double milliseconds) {
    if (!drawnOnce_) return;
    if (!waitingSince_) {
      waitingSince_ = milliseconds;
      host::waiting(host::Waiting::Began);
    }
    if (milliseconds - *waitingSince_ < signDelay) return;
    const bool first = !sign_;
    if (first) sign_.emplace();
    const std::size_t frameQuads = vertices_.size(), frameBatches = batches_.size();
    add(sign_->paint(*game_, (milliseconds - *waitingSince_) / 1000));
    textures_.uploadGlyphs(game_->fonts());
    submit();
    vertices_.resize(frameQuads);
    batches_.resize(frameBatches);
    if (first) host::waiting(host::Waiting::SignShown);
  }

  /// Adds a draw list's quads and batches to the frame's.
  void add(const DrawList& list) {
    list.forEachBatch([this](const Mesh::Batch& batch, const Quad* quads) {
      const Rect clip = batch.clip.value_or(Rect{});
      const int x = toInt(std::round(clip.min.x)), y = toInt(std::round(clip.min.y));
      batches_.push_back({.page = batch.page,
                          .first = static_cast<std::int32_t>(vertices_.size()),
                          .count = static_cast<std::int32_t>(batch.count),
                          .clipped = batch.clip ? 1 : 0,
                          .clipX = x,
                          .clipY = y,
                          .clipWidth = std::max(toInt(std::round(clip.max.x)) - x, 1),
                          .clipHeight = std::max(toInt(std::round(clip.max.y)) - y, 1)});
      vertices_.insert(vertices_.end(), quads, quads + batch.count);
    });
  }

  void submit() {
    host::drawFrame(viewport_.x, viewport_.y, viewport_.width, viewport_.height, vertices_.data(),
                    static_cast<std::int32_t>(vertices_.size()), batches_.data(),
                    static_cast<std::int32_t>(batches_.size()));
  }

  /// Calls up the page's text box, and with it the input method, while a field takes typing.
  void followTextFocus() {
    const TextField* field = game_->pointers().typingInto();
    if (!field) {
      if (std::exchange(typing_, false)) host::textField(0, 0, 0, 0, 0);
      return;
    }
    const Rect place = field->placeIn(cssToScreen_);
    const Vec2 corner = place.min, size = place.size();
    if (typing_ && fieldCorner_ == corner && fieldSize_ == size) return;
    typing_ = true;
    fieldCorner_ = corner;
    fieldSize_ = size;
    host::textField(1, corner.x, corner.y, size.x, size.y);
  }

  std::unique_ptr<Runtime> game_;
  std::function<void()> beforeStep_;
  // A page shares its thread with the browser's own work, which can hold it up for longer than a desktop's
  // frame; a tenth of a second is still too little to see as a jump.
  StepPacer pacer_{6};
  // Soon enough that the sign is up within a quarter of a second even when the next frame comes late, and
  // late enough that a page that was only being decoded does not flash it.
  static constexpr double signDelay = 150;
  Textures textures_;
  std::optional<LoadingSign> sign_;
  std::optional<double> waitingSince_;  ///< The page's clock when the game began to wait.
  FingerIds<int> fingers_;              ///< The page's pointers, the mouse among them.
  // The last frame drawn, which the loading sign draws again.
  std::vector<Quad> vertices_;
  std::vector<host::Batch> batches_;
  PixelBox viewport_;
  Transform cssToScreen_;
  Vec2 fieldCorner_, fieldSize_;
  std::optional<double> lastFrame_;
  int stepsUndrawn_ = 0;
  bool waiting_ = false;
  bool drawnOnce_ = false;
  bool hidden_ = false;
  bool typing_ = false;
};

std::unique_ptr<Page> page;

}  // namespace

std::string fromInbox(std::size_t length) { return inboxText.substr(0, length); }

std::string pageOrigin() { return fromInbox(static_cast<std::size_t>(std::max(host::origin(), 0))); }

void showOnPage(std::unique_ptr<Runtime> game, std::function<void()> beforeStep) {
  page = std::make_unique<Page>(std::move(game), std::move(beforeStep));
}

namespace host {

char* inbox(std::size_t size) {
  inboxText.resize(size);
  return inboxText.data();
}

void frame(double milliseconds) {
  if (page) page->frame(milliseconds);
}

void catchUp(double milliseconds) {
  if (page) page->catchUp(milliseconds);
}

void resize(float width, float height, float pixelRatio) {
  if (page) page->resize({width, height}, pixelRatio);
}

void pointer(std::int32_t id, std::int32_t phase, float x, float y) {
  if (!page || phase < 0 || phase > static_cast<std::int32_t>(PointerPhase::Cancelled)) return;
  const auto touchPhase = [](PointerPhase what) {
    switch (what) {
      case PointerPhase::Down: return Touch::Phase::Began;
      case PointerPhase::Move: return Touch::Phase::Moved;
      case PointerPhase::Up: return Touch::Phase::Ended;
      case PointerPhase::Cancelled: break;
    }
    return Touch::Phase::Cancelled;
  };
  page->pointer(id, touchPhase(static_cast<PointerPhase>(phase)), {x, y});
}

std::int32_t fieldAt(float x, float y) { return page && page->fieldAt({x, y}) ? 1 : 0; }

void key(std::int32_t key, std::int32_t held) {
  if (page && key >= 0 && key <= static_cast<int>(Key::Down))
    page->post(KeyChange{static_cast<Key>(key), held != 0});
}

void wheel(float x, float y, float notches) {
  if (page) page->wheel({x, y}, notches);
}

void typing(std::int32_t kind, std::size_t length) {
  if (page && kind >= 0 && kind <= static_cast<int>(Typing::Kind::Enter))
    page->post(Typing{static_cast<Typing::Kind>(kind), fromInbox(length)});
}

void visible(std::int32_t shown) {
  if (page) page->setVisible(shown != 0);
}

void pageLoaded(std::int32_t number, std::int32_t ok) {
  if (page) page->pageLoaded(number, ok != 0);
}

void contextRestored() {
  if (page) page->contextRestored();
}

void facesReplaced() {
  if (page) page->facesReplaced();
}

}  // namespace host
}  // namespace platform
