#pragma once

#include "camp/main/menu.h"
#include "camp/main/party.h"

namespace pelka::camp {

inline constexpr const char* lockedSeatPicture = "camp/seat_locked";

/// Where a companion last appeared as a boss. It is worked out once, into `charStatus::entrance`.
std::string recentStagesText(charStatus& companion);

/// All about one companion, with a button for each seat.
class CompanionDetail : public SubPanel {
 public:
  static constexpr float barLength = 350;

  explicit CompanionDetail(const std::function<void(int seat)>& chooseSeat);

  void show(charStatus& companion);
  void showSeats();

 private:
  struct Tag {
    Image* plate;
    Text* text;
  };
  struct Seat {
    Image* rider;
    ui::TextButton* button;
  };

  void buildProfile();
  void buildGauges();
  void buildSeats(const std::function<void(int seat)>& chooseSeat);

  void labelSeats(const charStatus& companion);
  void showSpirit(const charStatus& companion);
  void showExperience(const charStatus& companion);
  void showTags(const charStatus& companion);

  Image* face_ = nullptr;
  Text* ch_s_t_name = nullptr;
  Text* ch_s_t_detail = nullptr;
  Text* ch_s_t_spiritmax = nullptr;
  Text* ch_s_t_exp = nullptr;
  Text* ch_s_t_stagenumber = nullptr;
  std::array<Image*, 2> ch_s_r_spirit{};
  Image* ch_s_r_exp = nullptr;
  std::array<Tag, 4> ch_s_t_tag{};
  std::array<Seat, Party::seatCount> seats_{};
};

}  // namespace pelka::camp
