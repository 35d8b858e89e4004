/*
 * Builds the title's widgets and wires them to TitleMgr's methods. The constructor adds the front
 * page first, then the dialogs, and the curtain last so that it covers them all. Buttons capture
 * `this` and read the dialog pointers when clicked, so the front page can refer to dialogs that
 * are created after it.
 */
#include "hub/title/debug_choosers.h"
#include "hub/title/title_mgr.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr std::string_view usher = "dolls/large/d4";

struct NoticeLine {
  std::string_view icon, text;
};

constexpr std::array noticeLines{
    NoticeLine{"ui/icon_tank", "ぜんまい戦車で弾をかいくぐり、\nボスをたおすシューティングです。"},
    NoticeLine{"ui/icon_trophy", "名前とスコアは、オンラインの\nランキングに公開されます。"},
    NoticeLine{"ui/icon_bag", "進みぐあいは、この端末に\n自動で保存されます。"}};

// These stand at namespace scope because an Animator keeps a pointer to its animation. "In" plays
// by itself, being the first state.
const Animation logoDrop{{"In", {{0, {.offset = {0, 60}}}, {0.5f, {}, Ease::Overshoot}}}};
const Animation tankRollIn{{"In", {{0, {.offset = {-90, 0}}}, {0.7f, {}}}}};

// The dialog is captured by reference, so it must exist before this is called and must outlive the
// button that holds the result.
std::function<void()> closing(ui::Dialog& dialog) {
  return [&dialog] { dialog.setPosition(ui::Dialog::parked); };
}

}  // namespace

TitleMgr::TitleMgr() {
  spawn<advertsController>();
  Widget& canvas = scene().addCanvas("Canvas");
  layOutFront(canvas);
  layOutNotice(canvas);
  layOutNameDialog(canvas);
  layOutResetDialog(canvas);
  s_r_configovl = &canvas.add<ui::SettingsOverlay>();
  debugChoosers_ = &canvas.add<DebugChoosers>();
  // The program opens with the curtain up, so that nobody waits for the title.
  nextstageAnim = &canvas.add<ui::Curtain>();
  // leaveForCamp switches the curtain on again before it falls.
  nextstageAnim->active = false;
  scene().preload(usher);
}

void TitleMgr::layOutFront(Widget& canvas) {
  ui::backdrop(canvas, "backdrops/title");
  ui::image(canvas, {10, -52, 535, 380}, "title/key_art").animator.use(tankRollIn);
  ui::image(canvas, {-8, 234, 638, 210}, "title/logo").animator.use(logoDrop);

  // Has no sound of its own, since gotomain plays one for either outcome: a tap when it asks for a
  // name, a confirmation when it leaves.
  ui::button(canvas, {0, -290, 380, 100}, "スタート", [this] { gotomain(); },
             {.face = ui::Face::Primary, .textSize = 44, .sound = {}});
  ui::button(canvas, {-134, 70, 220, 80, Anchor::BottomRight}, "設定",
             [this] { s_r_configovl->menuOpen(true); }, {.icon = "ui/icon_gear", .textSize = 24});
  ui::button(canvas, {134, 70, 220, 80, Anchor::BottomLeft}, "データ削除", [this] { showov(*resetDialog_); },
             {.icon = "ui/icon_trash", .textSize = 24});
  ui::button(canvas, {-44, -44, 72, 72, Anchor::TopRight}, "", [this] { showov(*debugChoosers_); },
             {.face = "", .icon = "ui/icon_wrench"})
      .opacity = 0.4f;
}

void TitleMgr::layOutNotice(Widget& canvas) {
  s_r_alertovl = &canvas.add<ui::Dialog>(Vec2{900, 540}, "ようこそ、たそがれ座へ");
  Widget& card = s_r_alertovl->card;
  ui::image(card, {-280, 22, 295, 360}, usher);
  float y = 148;
  for (const auto& [icon, text] : noticeLines) {
    Widget& row = ui::image(card, {135, y, 540, 96}, "ui/card");
    ui::image(row, {52, 0, 56, 56, Anchor::Left}, icon);
    ui::label(row, {44, 0, 420, 80}, std::string(text), {.size = 25, .align = Align::Left});
    // Rows are 96 high and 108 apart, which leaves gaps of 12: they lie at 148, 40 and -68.
    y -= 108;
  }
  ui::button(card, {0, -198, 280, 80}, "とじる", [this] { alertClose(); }, {.face = ui::Face::Primary});
}

void TitleMgr::layOutNameDialog(Widget& canvas) {
  s_r_namesetovl = &canvas.add<ui::Dialog>(Vec2{720, 440}, "名前を決めよう");
  s_r_namesetovl->addCloseButton(closing(*s_r_namesetovl));
  Widget& card = s_r_namesetovl->card;
  ui::label(card, {0, 142, 620, 40}, "ランキングにのる名前です（８文字まで）", {.size = 26});
  ui::label(card, {0, 106, 620, 32}, "あとから変えられません。本名は使わないでください。",
            {.size = 20, .color = ui::faded});
  nametext = &card.add<TextField>(Place{0, 32, 560, 84}, "ui/field",
                                  TextStyle{.size = 36, .align = Align::Left}, " なまえ");
  // The Enter key and the button share one handler, which therefore has to check the name itself.
  nametext->submitted = [this] { namesubmit(); };
  // Starts empty; step rewrites it in every frame from the verdict on the typed name.
  alert = &ui::label(card, {0, -46, 620, 40}, "", {.size = 26, .color = ui::red});
  okbutton = &ui::button(card, {0, -138, 280, 84}, "決定", [this] { namesubmit(); },
                         {.face = ui::Face::Primary, .textSize = 32, .sound = {}});
}

void TitleMgr::layOutResetDialog(Widget& canvas) {
  resetDialog_ = &canvas.add<ui::Dialog>(Vec2{760, 400}, "データ削除");
  Widget& card = resetDialog_->card;
  ui::image(card, {-268, 62, 88, 88}, "ui/icon_trash");
  ui::label(card, {60, 62, 520, 130},
            "点数・強化・クリア記録・設定を\nすべて消して、最初から始めます。\n"
            "<color=#c92a4b>元には戻せません。</color>",
            {.size = 28, .align = Align::Left});
  ui::label(card, {0, -36, 640, 32}, "名前はそのまま残ります。", {.size = 22, .color = ui::faded});
  // The close action only parks the dialog, so backing out changes no data.
  ui::button(card, {-160, -120, 280, 84}, "やめる", closing(*resetDialog_), {.sound = Sfx::Cancel});
  // Silent for the same reason as the start button: leaveForCamp plays the sound.
  ui::button(card, {160, -120, 280, 84}, "削除する", [this] { deleteAndGotomain(); },
             {.face = ui::Face::Danger, .sound = {}});
}

}  // namespace pelka
