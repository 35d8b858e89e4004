#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/prelude.h"

namespace pelka {

enum class BattleState { Stage = 0, Boss = 2, Won = 3, Clashed = 8 };

/// Entries of `ps.C_config`. Each volume is a code of two bits.
namespace Config {
enum Index { MusicHigh, MusicLow, EffectsHigh, EffectsLow, VisualEffects = 5, Loop = 9 };
}

/// Entries of `ps.S_permission`.
namespace Lock {
enum Index { Movement, Volley };
}

/// Entries of `ps.S_tankLv` as the battle and the challenge camp read it. The last two cannot be bought.
namespace Upgrade {
enum Index { Hp, Attack, Defence, Cancel, HitArea, Interval, Knockback, ShotCount, BossesBeaten, Functions };
}

/// Values of `ps.P_superswitch`.
namespace TankMode {
enum Value { Normal, SuperAttack, SuperDefence };
}

/// Bits of `ps.P_tankswitch`.
namespace TankFunction {
enum Bit { Reverse = 1, Auto = 2, SuperAttack = 4, SuperDefence = 8 };
}

/// Stage numbers are loaded no higher than this, which leaves room for arithmetic on them.
inline constexpr int highestStageNumber = 999'999'999;

template <std::size_t Size, class T>
constexpr std::array<T, Size> filledArray(const T& value) {
  std::array<T, Size> result{};
  result.fill(value);
  return result;
}

/// Everything that two objects or two scenes share. `S_` is mostly the player's standing, `P_` the tank's
/// values, `C_` camp and settings, `L_` the challenge camp; fields with no prefix belong to the battle.
///
/// What holds after a load, whatever was stored:
/// - `C_saveVersion` is unchanged; `S_stageNumber` and `S_laststage` lie in 1..`highestStageNumber`;
/// - every seat of `S_nowparty` is a character id 0..100, and `S_nowequip` is empty;
/// - `S_charJoin` holds 0..255, `P_lastLogin` fits 32 unsigned bits, and `L_score` is not negative.
///
/// Every other saved word may be any int, since most are packed or read in two ways. Go through core/stock.h
/// for the packed ones, and raise counters (`L_score` too) with `saturatingAdd`. The derived `P_` values are
/// finite but follow those words: they may be negative or huge, so clamp one before it bounds a loop.
struct GlobalState {
  // Saved.
  int C_saveVersion = 100;                                // part of the save's key
  std::array<bool, 12> C_config = filledArray<12>(true);  // settings, by `Config`
  int S_stageNumber = 0;                                  // of the current or next battle
  int S_laststage = 1;                                    // highest stage number reached
  int S_getDoll = 0;                                      // only carried through the save
  std::array<int, 4> S_nowparty{};                        // character id per seat, 0 when empty
  std::array<int, 256> S_charRare{};                      // eight bytes per character, one per rarity held
  std::array<int, 128> S_charExp{};       // cleared-area bits per tier; main camp: experience per character
  std::array<int, 16> S_tankLv{};         // levels by `Upgrade`; main camp: four bits per skill node
  std::array<int, 16> S_equipitem{};      // four bits per equipment type: level + 1, 0 when not owned
  std::array<int, 512> S_materialitem{};  // sixteen bits per material and quality
  std::array<int, 128> S_charJoin{};      // join-order key per character
  std::array<int, 64> S_trophy{};         // trophy bits; the last word holds the bonus trophies
  int C_storycount = 0;                   // progress through tutorials and story
  std::string S_uuid;                     // player id: eight characters, or empty
  std::string S_uname;                    // player name
  std::int64_t L_score = 0;               // challenge points
  std::int64_t P_lastLogin = 0;           // last access, in seconds since 1970 on the local clock

  // The player's working values.
  std::array<int, 128> S_charLv{};  // level per character, derived from `S_charExp`
  std::array<int, 2> S_nowequip{};  // equipment type left and right, 0 when empty
  std::int64_t S_score = 0;         // ranking score
  std::int64_t P_loginBonus = 0;    // seconds of absence not yet paid for
  int L_selectStageLv = 999;        // chosen challenge level, 999 before the first choice

  // Derived from the status grid by the camps.
  float P_maxhp = 100;               // the tank's full hit points
  float P_recovery = 1;              // regeneration factor
  int P_shotpower = 100;             // damage of one shot
  int P_defence = 0;                 // see `Util::calcDamage`
  int P_shotoffset = 100;            // power to cancel enemy bullets
  int P_tankRank = 0;                // seats opened beyond the first, 0..3
  int P_commonspirit = 0;            // spirit given to every seat
  float P_shotinterval = 8;          // factor on the frames between volleys
  float P_shotintervalbonus = 0;     // the total behind `P_shotinterval`
  float P_shotnumber = 2;            // shots in a volley
  float P_hitarea = 1;               // factor on the hit circle
  float P_spiritboost = 1;           // spirit gain factor; only shown
  int P_superpower = 0;              // efficiency of the super-attack mode
  int P_superdefence = 0;            // efficiency of the super-defence mode
  float P_movespeed = 0.05f;         // the tank's sideways speed
  float P_movespeedbonus = 0;        // percent added to stage progress
  float P_clash = 0;                 // percent chance to revive; only shown
  float P_freeze = 0;                // chance to freeze enemies; only shown
  int P_dropBonus = 0;               // raises the number of drops
  int P_rareBonus = 0;               // raises the quality of drops
  float P_reflection = 0;            // counter-attack; only shown
  float P_drain = 0;                 // life drain; only shown
  int P_knockback = 0;               // push on heavy bullets
  int P_shottype = 0;                // 0 normal, 1 focused, 2 spread; only shown
  std::array<int, 2> P_factor{};     // special-effect bits
  std::array<int, 64> P_spfactor{};  // how many sources give each of those bits
  int P_tankswitch = 0;              // `TankFunction` bits
  int P_exchange = 0;                // improves the workshop's rates
  int P_spiritburstbonus = 0;        // percent added to a spirit burst; only shown
  int P_experience = 0;              // percent added to experience; only shown
  std::array<int, 4> P_spirit{};     // spirit per seat
  /// Spirit-gauge thresholds per seat.
  std::array<std::array<float, 3>, 4> P_spiritdiv = filledArray<4>(std::array<float, 3>{3000, 15000, 30000});
  int P_skillPoint = 0;       // skill points earned
  int P_skillPointUsed = 0;   // skill points spent
  int C_tankskillcount = 62;  // skill nodes in use

  // The tank and its aim.
  float tankX = 0;                       // world units
  float tankY = -1.45f;                  // world units; never changes
  float P_nowhp = 100;                   // destroyed at 0 or less
  float P_invincible = 0;                // frames of invincibility left
  int P_superswitch = TankMode::Normal;  // a `TankMode`
  float P_angle = 0;                     // degrees from the tank to the cursor
  float cursorX = 1, cursorY = 1;        // aim cursor, in world units
  /// Finger ids, -1 for none: [0] began over a control, [1] aims.
  std::array<int, 7> tapOperation = filledArray<7>(-1);

  // The battle.
  BattleState S_attr = BattleState::Stage;  // how far the battle has come
  bool timestop = false;                    // the freeze of the pause menu and the clash
  bool S_ismovenext = true;                 // progress may pass to the next stage
  std::array<float, 2> S_permission{};      // by `Lock`; locked while above 0
  int S_loopCount = 0;                      // battles since the challenge camp last started
  std::array<int, 100> S_playSe{};          // sound requests per effect id
  float S_bgspeed = -0.006f;                // back layer's scroll per frame
  float S_fgspeed = 6 * S_bgspeed;          // front layer's scroll per frame
  int S_damageHitEffect = 0;                // strength of the damage flash
  int S_fairyCount = 0;                     // fairies created so far; varies their look
  int S_gameMode = 0;                       // drops roll only in mode 0
  float D_moveSpeed = 1;                    // factor on stage progress
  float doShakeCount = 0;                   // strength of the screen shake
  bool doShakeFlg = false;                  // sign of the shake's next offset
  /// Gains of this battle as (10 * kind + quality, count), in the order first gained.
  std::vector<std::pair<int, int>> C_getItemList;
  bool C_isRew = false;    // the advert boost
  int C_interstitial = 5;  // counts down to the next interstitial advert

  // The boss.
  std::int64_t bossHP = 0;           // hit points left
  std::int64_t bossHPmax = 0;        // hit points at the battle's set-up
  float bossShotDelete = 0;          // frames of bullet clear left
  float bossInvincible = 0;          // frames of invincibility left
  std::array<bool, 3> bossStep{};    // phases already opened
  bool bossSpellBg = false;          // show the attack background
  bool bossEffectBossfield = false;  // show the aura
  bool isHideBg = false;             // hide the back layer
  float bossX = 0, bossY = 0;        // published by the boss every frame
  bool isBossMessage = false;        // a boss fights only while this is false

  // The camps.
  int C_menuindex = 0;         // selected tab of a camp
  int C_Wmenuindex = 0;        // selected tab of the workshop
  bool C_materialflg = false;  // list only each material's best quality

  // Nothing moves these from their first values.
  float shotX = tankX, shotY = tankY + 0.35f;     // the muzzle
  float cursor2X = 1, cursor2Y = 1;               // a second cursor
  bool isUseStick = false;                        // the stick is in use
  std::array<float, 4> P_spiritval{};             // fill of each seat's spirit gauge
  std::array<bool, 4> P_spiritburst{};            // the seat is in a spirit burst
  std::vector<std::string> C_resultShowTextList;  // extra lines of the result list
  int S_backtoStage = 0;                          // stage to fall back to
  bool C_interstitial_b = false;                  // an interstitial is due
  float L_bannerWaitTime = 0;                     // wait before a banner advert
  bool L_isBannerShow = false;                    // a banner advert is up

  // The store, for this run of the game.
  bool saveFailed = false;        // a write to the store has failed
  bool saveFailureShown = false;  // the player has been told so
  bool keepingLookedAt = false;   // the store's keeping has been looked at, and told of if need be
};

inline GlobalState ps;

}  // namespace pelka
