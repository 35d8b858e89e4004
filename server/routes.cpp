#include "server/routes.h"

#include "server/limits.h"
#include "server/log.h"
#include "server/submission.h"

namespace server {
namespace {

constexpr std::string_view submissionPath = "/vbln_data/util.php";
constexpr std::string_view lookupPath = "/vbln_data/ranking2";
constexpr std::string_view listPath = "/vbln_data/ranking";

enum class Route { Submission, Lookup, List, SiteFile, None };

Route routeOf(const Request& request, bool hasSite) {
  const std::string_view path = request.path;
  const bool ranking = path == submissionPath || path == lookupPath || path == listPath;
  if (request.method == "GET" && path == lookupPath) return Route::Lookup;
  if (request.method == "GET" && path == listPath) return Route::List;
  if (request.method == "POST" && path == submissionPath) return Route::Submission;
  // The ranking's paths are never the site's, whatever the method.
  if (hasSite && !ranking && !path.empty() && (request.method == "GET" || request.method == "HEAD"))
    return Route::SiteFile;
  return Route::None;
}

/// The game takes an empty reply for a failure, and skips line breaks.
Reply rankingReply(const std::string& text) {
  return Reply{.headers = {{"Cache-Control", "no-store"}, {"Content-Type", "text/plain; charset=utf-8"}},
               .body = text.empty() ? "\n" : text};
}

}  // namespace

std::optional<int> Routes::screen(const Request& request, std::size_t statedLength) const {
  const Route route = routeOf(request, site_ != nullptr);
  // A range could ask for one reply thousands of times over. A file of the site may ignore it instead, as
  // the standard allows, since a browser's player of sound sends one.
  if (route != Route::SiteFile && request.has("range")) return BadRequest;
  if (route == Route::None) return NotFound;
  // Only a body of stated length is read, and none is unpacked, so that its size is known beforehand.
  if (route == Route::Submission && !request.has("content-length")) return LengthRequired;
  if (request.has("transfer-encoding")) return LengthRequired;
  if (request.has("content-encoding")) return UnsupportedType;
  if (statedLength > longestBody) return PayloadTooLarge;
  return std::nullopt;
}

Routes::Answer Routes::answer(const Request& request) {
  try {
    switch (routeOf(request, site_ != nullptr)) {
      case Route::Submission: {
        const auto submission = parseSubmission(request.body);
        if (!submission) return statusReply(BadRequest);
        return table_.submit(*submission);
      }
      case Route::Lookup: return rankingReply(table_.ids(lookupLength));
      case Route::List: return rankingReply(table_.entries(listLength));
      case Route::SiteFile: return site_->serve(request);
      case Route::None: break;
    }
    return statusReply(NotFound);
  } catch (const std::exception& error) {
    log(Level::Error, error.what());
    return statusReply(Failed);
  }
}

std::optional<Reply> Routes::collect(const RankingTable::Ticket& ticket) {
  switch (ticket->load()) {
    case RankingTable::Outcome::Waiting: return std::nullopt;
    case RankingTable::Outcome::Written: return rankingReply("OK");
    case RankingTable::Outcome::Failed: break;
  }
  return statusReply(Failed);
}

}  // namespace server
