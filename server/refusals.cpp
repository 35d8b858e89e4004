/*
 * Turns a stream of refusals into a few log lines. note() writes each at Debug and, if the level
 * of its counting line is on, adds it to the tally of its reason; report() writes a line for each
 * reason with a count, then empties the tallies. The first count after a report sets since_, and
 * due() and report() both add one second to it, so a caller can wait until due() and then call
 * report(). Nothing here locks, so calls must not overlap.
 */
#include "server/refusals.h"

#include "server/client_address.h"
#include "server/log.h"

namespace server {
namespace {

using namespace std::chrono_literals;

struct Said {
  std::string_view verb;  ///< "refused" or "closed"
  std::string_view noun;  ///< "connection" or "request"
  std::string_view one;   ///< Ends the line about one, before its detail.
  std::string_view many;  ///< Ends the line that counts them.
  Level level;            ///< Of the line that counts them.
};

// In the order of Reason, whose value is the index both here and in tallies_.
constexpr std::array<Said, 7> said{{
    {"refused", "connection", ": too many from its address", ": too many from one address", Level::Info},
    {"refused", "connection", ": too many at once", ": too many at once", Level::Info},
    {"closed", "connection", " to make room for another", " to make room for newer ones", Level::Info},
    {"closed", "connection", ": its request was not whole", ": request not whole in time", Level::Info},
    {"closed", "connection", ": its reply was not taken", ": reply not taken in time", Level::Info},
    {"refused", "request", "", ":", Level::Info},
    {"closed", "connection", ": epoll refused to watch it", ": epoll refused to watch", Level::Warning},
}};

/// 1234567 as "1,234,567".
std::string grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  // From the right, so an insertion never shifts a place still to come: 1234567 gets a comma at 4,
  // then at 1, and 123 gets none.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

std::string counted(std::size_t number, std::string_view noun, std::string_view plural) {
  return grouped(number) + ' ' + std::string(number == 1 ? noun : plural);
}

}  // namespace

void Refusals::note(Reason reason, const sockaddr_storage& address, std::string_view detail, int status) {
  const auto index = static_cast<std::size_t>(reason);
  const Said& words = said.at(index);
  if (logs(Level::Debug))
    log(Level::Debug, words.verb, " a ", words.noun, " from ", addressText(address), words.one, detail);
  if (!logs(words.level)) return;
  Tally& tally = tallies_.at(index);
  ++tally.count;
  tally.addresses.insert(addressKey(address));
  if (status != 0) ++tally.statuses[status];
  // Later counts leave the time alone, so a steady flood cannot put the report off.
  if (!since_) since_ = Clock::now();
}

void Refusals::report(Clock::time_point now) {
  if (!since_ || now < *since_ + 1s) return;
  for (std::size_t index = 0; index < reasons; ++index) {
    Tally& tally = tallies_.at(index);
    if (tally.count == 0) continue;
    const Said& words = said.at(index);
    // Stays empty unless note() was given statuses; with them the line ends like ": 400 ×12, 404
    // ×3", in rising order of status.
    std::string statuses;
    for (const auto& [status, count] : tally.statuses)
      statuses += (statuses.empty() ? " " : ", ") + std::to_string(status) + " ×" + grouped(count);
    log(words.level, words.verb, " ", counted(tally.count, words.noun, std::string(words.noun) + 's'),
        " from ", counted(tally.addresses.size(), "address", "addresses"), " in the last second", words.many,
        statuses);
    tally = {};
  }
  since_.reset();
}

std::optional<Refusals::Clock::time_point> Refusals::due() const {
  if (!since_) return std::nullopt;
  return *since_ + 1s;
}

}  // namespace server
