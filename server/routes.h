#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "server/http_reply.h"
#include "server/http_request.h"
#include "server/ranking_table.h"
#include "server/site.h"

namespace server {

inline constexpr int lookupLength = 999;  ///< To the game, position 999 means "not ranked".
inline constexpr int listLength = 100;

/// Answers the submission, the rank lookup and the list from a table, and the files of a site if there is
/// one; refuses all else.
class Routes {
 public:
  Routes(RankingTable& table, const Site* site) : table_(table), site_(site) {}

  /// Judges a request by its head, before its body is read: the status that refuses it, or none.
  [[nodiscard]] std::optional<int> screen(const Request& request, std::size_t statedLength) const;
  /// A reply, or for a submission the ticket of its write, which goes on while other requests are served.
  using Answer = std::variant<Reply, RankingTable::Ticket>;
  /// Answers a request that passed screen(), once its body is in.
  Answer answer(const Request& request);
  /// The reply to a submission once its write has ended; none while it waits.
  [[nodiscard]] static std::optional<Reply> collect(const RankingTable::Ticket& ticket);
  /// Readable once a write has ended; clearWake() empties it.
  [[nodiscard]] int wakeDescriptor() const { return table_.wakeDescriptor(); }
  void clearWake() const { table_.clearWake(); }

 private:
  RankingTable& table_;
  const Site* site_;
};

}  // namespace server
