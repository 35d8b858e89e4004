#pragma once

#include <string_view>

namespace pelka {

/// Draw orders in the battle. Enemy bullets are in front of everything that could hide them.
namespace Layer {
enum Order {
  Back = 0,
  AttackBack = 1,
  Front = 2,
  Flash = 5,
  Danger = 6,
  Aura = 10,
  CaptionPicture = 12,
  Enemies = 20,
  Markers = 30,
  Tank = 40,
  Shots = 50,
  Drops = 60,
  Effects = 70,
  Objects = 90,  ///< Large, solid bullets.
  BulletFlash = 95,
  Bullets = 100,
  Gauges = 110,
  Numbers = 120,
  Banner = 130,
};
}  // namespace Layer

/// What a contact means.
namespace Tag {
/// Hurts the tank and is gone; it and the player's shots wear each other down.
inline constexpr std::string_view Normal = "eshot";
/// The same against the tank, but shots pass through.
inline constexpr std::string_view Ghost = "eshot_s";
inline constexpr std::string_view Harmless = "eshot_n";
/// Hurts the tank and survives; shots wear it down and push it back.
inline constexpr std::string_view Heavy = "eshot_h";
inline constexpr std::string_view Enemy = "enemy";
inline constexpr std::string_view Boss = "bossenemy";
}  // namespace Tag

}  // namespace pelka
