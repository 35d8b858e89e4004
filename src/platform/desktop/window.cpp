/*
 * Owns the SDL window and runs the game in it. Each pass of `run` fits the game to the window,
 * hands over the waiting events, advances the game by the steps that are due and then draws if the
 * frame clock asks for it. Steps and frames are counted apart, so the game keeps its pace when
 * frames are skipped. `Device` holds the SDL objects and the mapping from window points to game
 * pixels that input and drawing share.
 */
#include "platform/desktop/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>
#include <malloc.h>

#include <stdexcept>
#include <thread>

#include "platform/desktop/renderer.h"
#include "platform/desktop/sdl_events.h"
#include "platform/log.h"
#include "platform/step_pacer.h"
#include "platform/ui/text_field.h"
#include "platform/view.h"

namespace platform {
namespace {

// Call this straight after the failing call, before another SDL call can replace the error text.
std::runtime_error failure(std::string_view what) {
  return std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// Takes over a string that SDL allocated. The path copies the text before the string is freed;
// null becomes an empty path.
std::filesystem::path takePath(char* path) {
  const Owned<char, SDL_free> owned{path};
  return owned ? owned.get() : "";
}

class Video {
 public:
  explicit Video(bool offscreen) {
    // The hints must precede the start of video. The first two stop SDL from reporting one finger
    // or click as both touch and mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The override priority lets this win over a driver named in the environment.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw failure("no display");

    // With no display, SDL would quietly fall back to a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver that was asked for by name is accepted, even one that shows nothing.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
        (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
      // The destructor does not run when the constructor throws, so video is shut down here.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("no display was found");
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL may switch text input on when video starts; `followTextFocus` expects to find it off
    // until a field wants it.
    SDL_StopTextInput();
  }
  ~Video() {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
};

// Scales the size down to fit the usable desktop, keeping its proportions and never enlarging it.
// For 1920 by 1080 on a desktop of 1280 by 1000, the ratios are 0.67 and 0.93, and the smaller
// gives 1280 by 720.
Vec2 shrunkToDesktop(Vec2 size) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || SDL_RectEmpty(&desktop)) return size;
  const Vec2 room = toVec2(desktop.w, desktop.h) / size;
  return size * std::min({room.x, room.y, 1.f});
}

SDL_Window* openWindow(const Window::Options& options) {
  const Vec2 size = options.offscreen ? options.size : shrunkToDesktop(options.size);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, toInt(size.x),
                       toInt(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) throw failure("cannot open a window");
  SDL_SetWindowMinimumSize(window, 320, 180);
  return window;
}

SDL_Renderer* openRenderer(SDL_Window* window) {
  // A software driver draws on a thread for each core, and the C library would give each of them a heap of
  // its own, holding some 20 to 40 MB that the game never needs. Two heaps serve them all; this must come
  // before the driver starts its threads.
  mallopt(M_ARENA_MAX, 2);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) throw failure("cannot draw to the window");
  return renderer;
}

}  // namespace

std::filesystem::path assetFolder() { return takePath(SDL_GetBasePath()) / "assets"; }

std::filesystem::path preferenceFolder(const std::string& application) {
  return takePath(SDL_GetPrefPath(nullptr, application.c_str()));
}

class Window::Device {
 public:
  explicit Device(const Options& options)
      : video(options.offscreen),
        window(openWindow(options)),
        target(openRenderer(window.get())),
        renderer(*target) {}

  /// Follows the window's size.
  void fit(Runtime& game) {
    int width = 1, height = 1, pointsAcross = 1, pointsDown = 1;
    SDL_GetRendererOutputSize(target.get(), &width, &height);
    SDL_GetWindowSize(window.get(), &pointsAcross, &pointsDown);
    const PixelBox box = letterbox(width, height);
    viewport = {box.x, box.y, box.width, box.height};
    game.resize(toVec2(viewport.w, viewport.h));

    events.windowSize = toVec2(pointsAcross, pointsDown);
    // Window points run down from the top left; game pixels run up from the lower left of the
    // viewport. With 800 by 500 points, 1600 by 1000 pixels and a viewport 900 high at y = 50, the
    // point (400, 250) becomes (800, 950 - 500), which is the viewport's centre.
    events.windowToScreen = Transform::of(toVec2(-viewport.x, viewport.y + viewport.h),
                                          toVec2(width, -height) / events.windowSize);
  }

  /// Calls up the input method or the on-screen keyboard while a field takes typing.
  void followTextFocus(Runtime& game) const {
    const TextField* field = game.pointers().typingInto();
    // Acts only when the field and SDL's state disagree, so the rectangle is sent once, as typing
    // starts.
    if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (!field) return SDL_StopTextInput();
    const Rect place = field->placeIn(events.windowToScreen);
    const SDL_Rect rect{toInt(place.min.x), toInt(place.min.y), toInt(place.size().x), toInt(place.size().y)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&rect);
  }

  // The order matters: members are destroyed from the last to the first, so the textures go before
  // the SDL renderer, that before its window, and video last.
  Video video;
  Owned<SDL_Window, SDL_DestroyWindow> window;
  Owned<SDL_Renderer, SDL_DestroyRenderer> target;
  Renderer renderer;
  EventTranslator events;
  SDL_Rect viewport{};
  bool minimised = false;
  bool verticalSync = false;
};

Window::Window(const Options& options) : device_(std::make_unique<Device>(options)) {}

// Defined here because the header knows `Device` only by name, and deleting it needs the full
// type.
Window::~Window() = default;

Renderer& Window::renderer() { return device_->renderer; }

void Window::run(Runtime& game) {
  using Clock = std::chrono::steady_clock;
  StepPacer pacer;
  auto last = Clock::now();
  int stepsUndrawn = 0;
  while (pollEvents(game)) {
    if (device_->minimised) {
      SDL_WaitEventTimeout(nullptr, 250);
      // Without this, the time spent minimised would count as steps to catch up on.
      last = Clock::now();
      continue;
    }
    const auto now = Clock::now();
    // `last` moves on even when no step is due, so each span of time reaches the pacer exactly
    // once.
    const int steps = pacer.stepsFor(now - std::exchange(last, now));
    if (steps == 0) {
      std::this_thread::sleep_for(pacer.untilNextStep());
      continue;
    }
    for (int i = 0; i < steps; ++i) game.step();
    stepsUndrawn += steps;
    if (!frameClock.drawDue(stepsUndrawn)) continue;
    stepsUndrawn = 0;
    if (std::exchange(device_->verticalSync, frameClock.verticalSync) != frameClock.verticalSync)
      SDL_RenderSetVSync(device_->target.get(), frameClock.verticalSync ? 1 : 0);
    draw(game);
    present();
  }
}

bool Window::pollEvents(Runtime& game) {
  // Events are translated with the mapping set here, so it must follow the window's size first.
  device_->fit(game);
  device_->followTextFocus(game);
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_RENDER_DEVICE_RESET) device_->renderer.reset();
    if (auto translated = device_->events.translate(event)) game.input().post(std::move(*translated));
  }
  const bool minimised =
      SDL_GetWindowFlags(device_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
  if (std::exchange(device_->minimised, minimised) != minimised) services().audio->setSuspended(minimised);
  return true;
}

void Window::draw(Runtime& game) {
  // The window may have changed size since the events were polled, and `savePng` comes here
  // without polling.
  device_->fit(game);
  const DrawList& list = game.buildDrawList();
  device_->renderer.prepare(list, game);
  SDL_Renderer* target = device_->target.get();
  SDL_RenderSetViewport(target, &device_->viewport);
  // Picks one byte out of a 0xRRGGBB colour: for 0x102030, a shift of 16 gives 0x10.
  const auto channel = [](int shift) { return static_cast<Uint8>((letterboxColour >> shift) & 0xffU); };
  SDL_SetRenderDrawColor(target, channel(16), channel(8), channel(0), SDL_ALPHA_OPAQUE);
  // Clearing ignores the viewport, so this also paints the bars around it.
  SDL_RenderClear(target);
  device_->renderer.draw(list);
}

void Window::present() { SDL_RenderPresent(device_->target.get()); }

bool Window::savePng(Runtime& game, const std::filesystem::path& file) {
  draw(game);
  // Reading with no rectangle takes the viewport that `draw` has just set, so the picture has its
  // size and leaves out the bars.
  const Owned<SDL_Surface, SDL_FreeSurface> picture{
      SDL_CreateRGBSurfaceWithFormat(0, device_->viewport.w, device_->viewport.h, 24, SDL_PIXELFORMAT_RGB24)};
  const bool saved = picture &&
                     SDL_RenderReadPixels(device_->target.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                          picture->pixels, picture->pitch) == 0 &&
                     IMG_SavePNG(picture.get(), file.c_str()) == 0;
  if (!saved) logError(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
  return saved;
}

}  // namespace platform
