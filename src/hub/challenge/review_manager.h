#pragma once

#include "core/prelude.h"
#include "platform/object.h"

namespace pelka {

/// The hook for asking the player to review the game. It lives for the rest of the run.
class ReviewManager : public Object {
 public:
  ReviewManager();

  /// Creates the instance on first use.
  static ReviewManager& Instance();
  /// The game is in no store, so there is nobody to ask.
  void RequestReview() {}

 private:
  static inline Handle<ReviewManager> instance;
};

}  // namespace pelka
