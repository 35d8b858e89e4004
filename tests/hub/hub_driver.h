#pragma once

#include "core/functions.h"
#include "support/game_driver.h"

namespace pelka {

/// A player with a name, past the title and the tutorial. The scenes behind the hub are empty ones.
class HubDriver : public GameDriver {
 public:
  explicit HubDriver(Setup setup = {}) : GameDriver(std::move(setup)) {
    Util::saveData(SaveOp::Load);
    ps.S_uuid = "pelka001";
    ps.S_uname = "ぜんまい太郎";
    ps.C_storycount = 20;
    services().adverts->initialise([] {});
    for (const char* name : {"Main", "Story"}) runtime().addScene(name, [] { spawn<functions>(); });
  }

  /// Opens the hub and waits until it is at rest.
  static void enter() {
    open("EnhanceL");
    run(50);
  }

  static void pressAndWait(std::string_view nameOrLabel) {
    press(nameOrLabel);
    run(25);
  }

  [[nodiscard]] bool logged(const std::string& message) const {
    return std::ranges::find(messages, message) != messages.end();
  }
};

}  // namespace pelka
