#pragma once

#include "support/game_driver.h"

namespace platform {

/// A fixture for the platform by itself: a scene with nothing in it but a canvas.
struct EmptyScene : testing::Test {
  pelka::GameDriver game;
  Widget& canvas = scene().addCanvas("Canvas");
};

}  // namespace platform
