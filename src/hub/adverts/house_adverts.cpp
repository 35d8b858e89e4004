/*
 * Shows posters in turn, each on a canvas of its own; an interstitial is the same card with an
 * empty `earned` callback.
 */
#include "hub/adverts/house_adverts.h"

#include <array>

#include "hub/adverts/advert_card.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr std::array<Poster, 3> posters{{
    {"adverts/oil", "しずく印の機械油", "ひとしずくで、\nギシギシ さようなら。",
     "歯車通り三番地　しずく油店"},
    {"adverts/doughnut", "はぐるまドーナツ", "かめばかむほど、\nかみあう おいしさ。",
     "劇場前広場　毎朝あげたて"},
    {"adverts/balloon", "ゆうやけ気球便", "雲のすきまを くぐりぬけ、\nどこへでも おとどけ。",
     "風車の丘　日暮れに出発"},
}};

}  // namespace

void HouseAdverts::initialise(const std::function<void()>& completed) {
  isLoaded_ = true;
  completed();
}

void HouseAdverts::showInterstitial() { show({}); }

void HouseAdverts::showRewarded(const std::function<void(Reward)>& earned) {
  show([earned] { earned({}); });
}

void HouseAdverts::show(std::function<void()> earned) {
  // A request that comes before `initialise`, or while `current_` still refers to a card, is
  // dropped along with its callback and uses up no poster.
  if (!isLoaded_ || current_) return;
  current_ =
      &scene().addCanvas("advert").add<AdvertCard>(posters[shown_++ % posters.size()], std::move(earned));
}

}  // namespace pelka
