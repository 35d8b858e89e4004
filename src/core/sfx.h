#pragma once

#include <array>
#include <string_view>

namespace pelka {

/// The sound effects, by effect id.
enum class Sfx {
  Confirm = 0,
  PowerUp = 1,  // a tank upgrade; also the quiz boss's volley
  Shimmer = 2,  // a boss fades in
  Cancel = 3,
  Tab = 4,
  Sortie = 5,
  Prompt = 6,  // a tutorial's slides give way to its prompt
  Tap = 7,     // any button that has no sound of its own
  Refuse = 8,
  Coin = 9,
  TankVolley = 10,
  EnemyShot = 11,  // also each level bought by a held button
  EnemyDown = 12,  // also the thud of a boss's heavy shot
  Explosion = 13,
  Chime = 14,
  Fanfare = 15,
  TankHit = 16,
  TankHeavyHit = 17,
  Volley = 18,
  Charge = 19,
  BossHit = 20,
  QuizQuestion = 21,
  QuizRight = 22,
  QuizWrong = 23,
  WindUp = 24,
  Warning = 25,  // a danger band appears
  Caption = 26,
  Launch = 27,   // something large is thrown
  Landing = 28,  // something large hits the ground
  Whoosh = 29,
  Split = 30,
  Scatter = 31,
  Twinkle = 32,
  Spring = 33,
  Laser = 34,
  Summon = 35,  // laser emitters appear
  Wave = 36,
  Pin = 37,
  Thunder = 38,
};

/// Each effect's clip, by effect id.
inline constexpr std::array<std::string_view, 39> sfxClips{
    "sounds/confirm",       "sounds/power_up",    "sounds/shimmer",
    "sounds/cancel",        "sounds/tab",         "sounds/sortie",
    "sounds/prompt",        "sounds/tap",         "sounds/refuse",
    "sounds/coin",          "sounds/tank_volley", "sounds/enemy_shot",
    "sounds/enemy_down",    "sounds/explosion",   "sounds/chime",
    "sounds/fanfare",       "sounds/tank_hit",    "sounds/tank_heavy_hit",
    "sounds/volley",        "sounds/charge",      "sounds/boss_hit",
    "sounds/quiz_question", "sounds/quiz_right",  "sounds/quiz_wrong",
    "sounds/wind_up",       "sounds/warning",     "sounds/caption",
    "sounds/launch",        "sounds/landing",     "sounds/whoosh",
    "sounds/split",         "sounds/scatter",     "sounds/twinkle",
    "sounds/spring",        "sounds/laser",       "sounds/summon",
    "sounds/wave",          "sounds/pin",         "sounds/thunder",
};

}  // namespace pelka
