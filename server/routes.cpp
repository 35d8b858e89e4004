#include "server/routes.h"

#include <httplib.h>

#include <iostream>

namespace server {
namespace {

using httplib::Request;
using httplib::Response;

enum Status {
  Ok = 200,
  BadRequest = 400,
  NotFound = 404,
  LengthRequired = 411,
  UnsupportedType = 415,
  Failed = 500
};

constexpr const char* submissionPath = "/vbln_data/util.php";
constexpr const char* lookupPath = "/vbln_data/ranking2";
constexpr const char* listPath = "/vbln_data/ranking";
constexpr std::size_t longestBody = 1024;  // bytes; the game sends 110 at most

/// Judges a request before its body is read. cpp-httplib bounds only a body that states its length, and
/// only before unpacking it, so no other kind may pass.
Status screen(const Request& request) {
  if (request.has_header("Range")) return BadRequest;  // It could ask for one reply thousands of times over.
  if (request.method == "GET" && (request.path == lookupPath || request.path == listPath)) return Ok;
  if (request.method != "POST" || request.path != submissionPath) return NotFound;
  if (!request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) return LengthRequired;
  if (request.has_header("Content-Encoding")) return UnsupportedType;
  return Ok;
}

/// The game takes an empty reply for a failure, and skips line breaks.
void reply(Response& response, const std::string& text) {
  response.set_header("Cache-Control", "no-store");
  response.set_content(text.empty() ? "\n" : text, "text/plain; charset=utf-8");
}

void submit(RankingTable& table, const Request& request, Response& response) {
  const auto submission = parseSubmission(request.body);
  if (!submission) {
    response.status = BadRequest;
    return;
  }
  table.submit(*submission);
  reply(response, "OK");
}

void reportFailure(const Request& /*request*/, Response& response, const std::exception_ptr& failure) {
  response.status = Failed;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    std::cerr << std::string("pelka-ranking: ") + error.what() + '\n';
  }
}

}  // namespace

void addRoutes(httplib::Server& http, RankingTable& table) {
  http.set_payload_max_length(longestBody);
  // One request to a connection: an idle one would hold a thread, and a refused body is left unread.
  http.set_keep_alive_max_count(1);
  http.set_exception_handler(reportFailure);
  http.set_pre_routing_handler([](const Request& request, Response& response) {
    const Status status = screen(request);
    if (status == Ok) return httplib::Server::HandlerResponse::Unhandled;
    response.status = status;
    return httplib::Server::HandlerResponse::Handled;
  });

  http.Post(submissionPath,
            [&table](const Request& request, Response& response) { submit(table, request, response); });
  http.Get(lookupPath,
           [&table](const Request&, Response& response) { reply(response, table.ids(lookupLength)); });
  http.Get(listPath,
           [&table](const Request&, Response& response) { reply(response, table.entries(listLength)); });
}

}  // namespace server
