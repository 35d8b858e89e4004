#pragma once

// What the page and the game say to each other. The page's side is host/pelka.js; it reads the game's memory
// directly for texts, vertices and glyphs, and hands bytes back through `pelka_inbox`. The game's log is its
// standard error, which the page writes to the console, as it serves the files through WASI. The codes that
// the calls pass, such as `PointerPhase` here and `Key`, reach the page as the build writes them from these
// headers, in shared_numbers.js.

#include <cstddef>
#include <cstdint>

#define PELKA_IMPORT(name) __attribute__((import_module("pelka"), import_name(#name)))
#define PELKA_EXPORT(name) __attribute__((export_name(#name)))

namespace platform::host {

/// What a pointer did, in `pelka_pointer`.
enum class PointerPhase : std::int32_t { Down, Move, Up, Cancelled };

/// A batch of the draw table: quads `first` to `first + count` of the frame's vertices, on one texture.
struct Batch {
  std::int32_t page;  ///< `glyphPage` for the glyph atlas.
  std::int32_t first, count;
  std::int32_t clipped;                              ///< When not 0, only the clip's pixels are drawn.
  std::int32_t clipX, clipY, clipWidth, clipHeight;  ///< From the game's upper left corner, y down.
};

// ---- The page's functions ----

/// The device's clock as its time zone shows it, in milliseconds since 1970.
PELKA_IMPORT(local_time) double localTime();
/// Puts the page's own origin (scheme, host and port) into the inbox and gives its length.
PELKA_IMPORT(origin) std::int32_t origin();

/// Starts fetching page `page` of the art: strips `stem.0.png`, `stem.1.png`… of `stripHeight` rows, making a
/// texture of `width` × `height`. The page answers with `pelka_page_loaded`.
PELKA_IMPORT(load_page)
void loadPage(std::int32_t page, const char* stem, std::size_t stemLength, std::int32_t width,
              std::int32_t height, std::int32_t stripHeight);
/// Lets go of a page's texture.
PELKA_IMPORT(release_page) void releasePage(std::int32_t page);
/// The page number of a batch that is drawn in its vertices' colour alone, with no texture.
inline constexpr std::int32_t plainPage = -2;
/// Copies a rectangle of the glyph atlas, one byte of coverage to a pixel in rows of `side` bytes, into its
/// texture, which is made at the first call.
PELKA_IMPORT(upload_glyphs)
void uploadGlyphs(const std::uint8_t* atlas, std::int32_t side, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height);
/// Draws one frame: dark bars round the game's `viewport`, then the batches in order. Vertices are the game's
/// own, `Vertex` as the draw list holds it, four to a quad.
PELKA_IMPORT(draw_frame)
void drawFrame(std::int32_t viewportX, std::int32_t viewportY, std::int32_t viewportWidth,
               std::int32_t viewportHeight, const void* vertices, std::int32_t quads, const Batch* batches,
               std::int32_t batchCount);

/// What the game's wait for its pages has come to.
enum class Waiting : std::int32_t {
  Began = 0,      ///< A frame found a page missing; game time stands still.
  SignShown = 1,  ///< The wait has lasted long enough for the loading sign to be drawn over the last frame.
  Ended = 2,      ///< Every page is in, and the game goes on.
};
PELKA_IMPORT(waiting) void waiting(Waiting state);

/// Places the page's text box over a field, in CSS pixels from the canvas's upper left corner, and focuses
/// it; with `active` 0, takes it away.
PELKA_IMPORT(text_field)
void textField(std::int32_t active, float x, float y, float width, float height);

/// Plays `clip` from the assets, without its ending, in a loop; `clip` of length 0 stops the music.
PELKA_IMPORT(play_music) void playMusic(const char* clip, std::size_t length);
PELKA_IMPORT(music_volume) void musicVolume(float volume);
PELKA_IMPORT(play_effect) void playEffect(const char* clip, std::size_t length, float volume);
PELKA_IMPORT(suspend_audio) void suspendAudio(std::int32_t suspended);

/// Puts the stored text under the key into the inbox and gives its length; -1 when there is none.
PELKA_IMPORT(store_read) std::int32_t storeRead(const char* key, std::size_t keyLength);
/// 1 when the text was kept; 0 when the browser refused it.
PELKA_IMPORT(store_write)
std::int32_t storeWrite(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength);

/// Starts request `id`: a GET, or with `post` a POST of the form-encoded body. The page answers with
/// `pelka_http_reply`.
PELKA_IMPORT(http_send)
void httpSend(std::int32_t id, std::int32_t post, const char* url, std::size_t urlLength, const char* body,
              std::size_t bodyLength);

// ---- The game's functions ----

/// The build that this program belongs to; the page checks it against the site's manifest.
PELKA_EXPORT(pelka_build_id) const char* buildId();
/// Makes room for `size` bytes that the page is about to hand over, and tells where.
PELKA_EXPORT(pelka_inbox) char* inbox(std::size_t size);
/// Opens the game; the files it reads are in the preopened folder `/assets`.
PELKA_EXPORT(pelka_start) void start();
/// Called at each animation frame with the page's clock in milliseconds: steps, then draws.
PELKA_EXPORT(pelka_frame) void frame(double milliseconds);
/// Called by a timer while animation frames come far apart, as they do when the browser draws in software:
/// steps as the same clock says, and leaves the drawing to the next frame.
PELKA_EXPORT(pelka_catch_up) void catchUp(double milliseconds);
/// The canvas's size in CSS pixels, and the device's pixels to one of them.
PELKA_EXPORT(pelka_resize) void resize(float width, float height, float pixelRatio);
/// A pointer's `phase`, a `PointerPhase`, at CSS pixels from the canvas's upper left corner.
PELKA_EXPORT(pelka_pointer) void pointer(std::int32_t id, std::int32_t phase, float x, float y);
/// 1 when a text field is the frontmost widget at CSS pixels from the canvas's upper left corner. A phone
/// opens its keyboard only for a box focused within the touch itself, before the game has seen the touch.
PELKA_EXPORT(pelka_field_at) std::int32_t fieldAt(float x, float y);
/// An arrow key, a `Key`, pressed or let go.
PELKA_EXPORT(pelka_key) void key(std::int32_t key, std::int32_t held);
PELKA_EXPORT(pelka_wheel) void wheel(float x, float y, float notches);
/// Typing of `kind`, a `Typing::Kind`, its text in the inbox.
PELKA_EXPORT(pelka_typing) void typing(std::int32_t kind, std::size_t length);
/// A hidden page stands still, and the time it was away is not counted; every touch and key is let go. The
/// page counts itself hidden while it has lost the focus, too.
PELKA_EXPORT(pelka_visible) void visible(std::int32_t shown);
/// A page's strips are all in its texture; with `ok` 0, they could not all be fetched.
PELKA_EXPORT(pelka_page_loaded) void pageLoaded(std::int32_t page, std::int32_t ok);
/// The faces in `/assets/fonts` have been replaced by whole ones: texts are drawn from those from now on.
PELKA_EXPORT(pelka_faces_replaced) void facesReplaced();
/// The drawing context was lost and made anew, with no textures: everything is uploaded again.
PELKA_EXPORT(pelka_context_restored) void contextRestored();
/// How long the browser keeps the page's storage, as `Keeping` counts, once the storage holds something.
PELKA_EXPORT(pelka_store_keeping) void storeKeeping(std::int32_t keeping);
/// Request `id` ended: `ok` 0 for a failure, else the reply's text is in the inbox.
PELKA_EXPORT(pelka_http_reply) void httpReply(std::int32_t id, std::int32_t ok, std::size_t length);

}  // namespace platform::host
