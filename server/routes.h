#pragma once

#include "server/ranking_table.h"

namespace httplib {
class Server;
}

namespace server {

inline constexpr int lookupLength = 999;  ///< To the game, position 999 means "not ranked".
inline constexpr int listLength = 100;

/// Makes `http` answer the submission, the rank lookup and the list from `table`, and refuse all else.
void addRoutes(httplib::Server& http, RankingTable& table);

}  // namespace server
