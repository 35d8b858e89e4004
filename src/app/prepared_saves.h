#pragma once

namespace pelka {

/// Stores a save with what the game itself never grants: companions, materials, equipment and skill points.
/// It is for looking at the main camp and the workshop, and replaces whatever save there is.
void storeStockedSave();

}  // namespace pelka
