/*
 * Holds the story as data: one function per chapter returns an exit label and the acts, and each
 * act gives a backdrop and a cast to its lines. chapters() builds them all once, and staging.cpp
 * makes a slide from each line. Staging needs every speaker to stand in the cast of the act, and a
 * cast of at least two, since it spreads them by dividing by the size less one. A line without a
 * mood gets Talk, but one with a prop has to spell its mood out, because prop comes after it.
 */
#include "hub/story/script.h"

namespace pelka::script {
namespace {

namespace Set {
constexpr std::string_view Stage = "backdrops/stage";
constexpr std::string_view Road = "tutorial/road";
constexpr std::string_view Garage = "backdrops/garage";
constexpr std::string_view Tent = "backdrops/map_room";
constexpr std::string_view DollRoom = "backdrops/doll_room";
constexpr std::string_view Workshop = "backdrops/workshop";
constexpr std::string_view Campfire = "backdrops/campfire";
}  // namespace Set

namespace Prop {
// The great mainspring that the plot turns on. SpareSpring is the small substitute that Pelka
// builds later, so the two pictures are not interchangeable.
constexpr std::string_view Mainspring = "equipment/e17";
constexpr std::string_view PotLid = "equipment/e2";
constexpr std::string_view Screw = "materials/m3";
constexpr std::string_view Gear = "materials/m4";
constexpr std::string_view SpareSpring = "materials/m7";
constexpr std::string_view Crystal = "materials/m13";
constexpr std::string_view Letter = "materials/m20";
constexpr std::string_view Tools = "materials/m31";
}  // namespace Prop

// clang-format off
Chapter prologue() {
  // Acts of 5, 4 and 6 lines make 15 slides. The three weeks without a sunset, the missed supper
  // and the phrase about having foreseen such a case return in later chapters, so a change of
  // wording here has to be carried over to them.
  return {"つづく", {
    {Set::Stage, {Pelka, Mirube}, {
      {Mirube, "本日は、たそがれ座へようこそ。\n上演中のおしゃべりと発砲は、ご遠慮ください。"},
      {Pelka, "ねえミルベ。その「本日」、\nもう三週間くらい続いてない？", Doubt},
      {Mirube, "お気づきでしたか。\nじつは、夕日が沈まなくなりまして。", Sweat},
      {Pelka, "どうりで！　いつまで待っても\n晩ごはんにならないと思った！", Surprise},
      {Mirube, "空を回す「黄金の大ぜんまい」が、\n何者かに持ち去られたようなのです。", Talk, Prop::Mainspring}}},
    {Set::Road, {Pelka, Mirube, Gusara}, {
      {Gusara, "オーッホッホ！　幕が下りないかぎり、\nわたくしの出番は永遠に続くのよ！", Joy},
      {Pelka, "……犯人、あれじゃない？", Doubt},
      {Gusara, "失礼ね、わたくしは便乗しているだけよ！\n止めたければ、力ずくでいらっしゃい！", Anger},
      {Mirube, "役者はみんな、あの調子です。\n出番が終わらず、ねじが巻かれっぱなしで。", Sweat}}},
    {Set::Garage, {Pelka, Tank, Mirube}, {
      {Pelka, "よし、大道具係の出番だね。\nこんなこともあろうかと……じゃーん！", Joy},
      {Mirube, "まあ、戦車。\nどんなことがあろうかと思っていたのですか。", Surprise},
      {Pelka, "名づけてペルカ号！　ぜんまい式で、\nなんと、勝手に前へ進みます！", Joy},
      {Mirube, "止まるときは？", Doubt},
      {Pelka, "…………。\nなんと、勝手に前へ進みます！", Sweat},
      {Mirube, "……せめて、動かし方のおさらいを。\nそれでは、まもなく開演でございます。"}}}}};
}

Chapter supporters() {
  // Mudeki joins as the first supporter and Mirube as the second, which is why Pelka counts two at
  // the end. The third act has a cast of two, which leaves the middle of the stage free for the
  // pot lid.
  return {"準備する", {
    {Set::Tent, {Pelka, Mirube}, {
      {Pelka, "ただいまぁ……。お星さまがいっぱい。\nやっと夜が来たんだね……。", Dizzy},
      {Mirube, "それは目が回っているだけです。\nおかえりなさいませ、こげくさいお客さま。"},
      {Pelka, "だって、運転して、ねらって、ねじも巻くんだよ？\n手があと四本は足りないよ！", Anger}}},
    {Set::Tent, {Pelka, Mirube, Mudeki}, {
      {Mudeki, "お困りのようでんなぁ。ここで問題！\n困ったときに頼れる、男前のたぬきといえば？", Doubt},
      {Pelka, "知らないたぬきが入ってきた！", Surprise},
      {Mudeki, "ブブー。正解は、古道具屋のムデキさん。\n応援団の第一号になりに来ましたんや。", Joy},
      {Mirube, "お気をつけください。先月この方から買った\n「開かずの箱」は、ただの角材でした。"},
      {Mudeki, "開かへんかったやろ？\nムデキ堂は、正直だけが取りえでっせ。", Joy}}},
    {Set::Tent, {Pelka, Mudeki}, {
      {Pelka, "それで、どうして応援してくれるの？", Doubt},
      {Mudeki, "日が暮れんと、店を閉められへん。\nわて、三週間ずっと立ちっぱなしですねん。", Sweat},
      {Pelka, "思ったより切実だった……。", Sweat},
      {Mudeki, "そこでこの逸品！　どんな弾もはね返す、\n伝説の勇者の盾や！", Joy, Prop::PotLid},
      {Pelka, "おなべのふただよね。\nまだちょっと、カレーのにおいがするよ。", Doubt, Prop::PotLid},
      {Mudeki, "勇者かて、カレーは食べますがな。"}}},
    {Set::Garage, {Pelka, Tank, Mirube}, {
      {Mirube, "装備のほかに、戦車のスキルも育てましょう。\nそれと、座席がひとつ空いていますね。"},
      {Pelka, "そこ、おやつ置き場なんだけど。", Sweat},
      {Mirube, "本日より指定席です。仲間がすわれば、\nその力が戦車に加わりますので。"},
      {Pelka, "えっ。もしかして、\nミルベもいっしょに来てくれるの？", Surprise},
      {Mirube, "迷子になりそうな方に付き添うのも、\n案内係の仕事です。おやつはお預かりします。", Joy},
      {Pelka, "やった、応援団がふたりになった！\nさっそく準備しよう！　おやつは返して！", Joy}}}}};
}

Chapter dolls() {
  // The second act has the largest cast of the script, four, standing at -255, -85, 85 and 255.
  // Posta's complaint that no answer ever came is taken up by the letter in challenge().
  return {"出撃！", {
    {Set::DollRoom, {Pelka, Mirube, Doruki}, {
      {Pelka, "わあ、人形がいっぱい！\nでも、みんなぐったりしてるね。", Surprise},
      {Doruki, "お静かに。わが一座は休憩中である。\n二千回も続けて公演すれば、綿もかたよる。"},
      {Mirube, "人形つかいのドルキさまです。\n脚は八本、融通はゼロと評判の。"},
      {Pelka, "ねえ、この子たち、戦車に乗せてもいい？\n大ぜんまいを取り返しに行くんだ。", Joy},
      {Doruki, "ならん！　糸もなしに人形が動くものか。\nだいいち、本人たちが行きたがるわけが……", Anger}}},
    {Set::DollRoom, {Pelka, Piyora, Posta, Doruki}, {
      {Piyora, "ぼく行く！\nもう同じ曲は吹きたくない！", Joy},
      {Posta, "わたしも！　この手紙、二千回も届けたのに、\nまだ一度も返事が来ないんです。", Anger},
      {Doruki, "お、おまえたち、自分で動けたのか！？\nでは、わがはいの四十年はいったい……。", Surprise},
      {Doruki, "……ええい、ならば試験である！\nこの先の道を、みごと走りぬいてみせよ！", Anger},
      {Pelka, "望むところ！　みんな、しっかりつかまって。\nこの戦車、ブレーキないからね！", Joy}}}}};
}

Chapter workshop() {
  // A change of cast or set needs a new act, since both belong to the act and not to the line;
  // hence seven short ones. Obaku has no line in the fourth but stays in view, shaded. The exit
  // label, "to the workshop", matches the closing announcement of that entry.
  return {"工房へ", {
    {Set::Road, {Pelka, Tank, Doruki}, {
      {Doruki, "……合格である。人形たちを頼んだぞ。\n夜は冷えるから、腹巻きをさせるように。"},
      {Pelka, "その夜を取り返しに行くんだってば。\n……あれ？　なんだか足もとが、ぐらぐら……", Doubt}}},
    {Set::Road, {Pelka, Mirube, Obaku}, {
      {Obaku, "ぷはぁ～。浮上、かんりょ～う。", Joy},
      {Pelka, "げほっ、道からなまずが出た！\nペルカ号がひっくり返ったぁ！", Dizzy},
      {Mirube, "潜水なまずの、おばくさま。\n舞台の下の、奈落にお住まいです。"},
      {Obaku, "ごめんねぇ～。おなかが重くて、\nかじが、きかなくってさぁ～。", Sweat}}},
    {Set::Road, {Pelka, Obaku}, {
      {Pelka, "いったい何を食べたの？", Doubt},
      {Obaku, "上から落ちてきたもの、ぜ～んぶ。\nバネでしょ、歯車でしょ……けぷっ。", Talk, Prop::Gear},
      {Pelka, "これ、素材の山だ！\nクリスタルまである！", Surprise, Prop::Crystal}}},
    {Set::Road, {Pelka, Mirube, Obaku}, {
      {Mirube, "すべて落とし物ですね。\n規則では、受付でお預かりすることに。"},
      {Pelka, "そんなぁ。これだけあれば、\nペルカ号を直せるのに……。", Sweat},
      {Mirube, "……ところでわたくし、ただいまより\n三分ほど、まばたきをいたします。", Joy}}},
    {Set::Workshop, {Pelka, Mudeki}, {
      {Mudeki, "もうけ話のにおいがしましたで！\nその大荷物、うちの裏の物置へどうぞ。", Joy},
      {Pelka, "炉がある！　金床もある！\nここ、物置じゃなくて工房だよ！", Surprise},
      {Mudeki, "えっ。わて、あの炉でずっと\n焼きいも焼いてましたわ。", Sweat},
      {Pelka, "ここなら、素材から装備が作れるよ。\n作った装備を、もっと強くもできる！", Joy, Prop::Tools},
      {Mudeki, "余った素材は、うちで交換しまっせ。\n手数料は、ほんの気持ち……八割ほど。"},
      {Pelka, "気持ちが重い！", Anger}}},
    {Set::Workshop, {Pelka, Obaku}, {
      {Obaku, "ぼくも、何か拾ったら持ってくるねぇ～。\nなるべく、かまずに飲むからぁ～。", Joy},
      {Pelka, "ありがとう。\nできれば飲まずに持ってきて。", Sweat},
      {Obaku, "そういえば、金ぴかの大きなねじ巻きが、\nひとりで転がっていったなぁ～。", Talk, Prop::Mainspring}}},
    {Set::Workshop, {Pelka, Mirube}, {
      {Pelka, "大ぜんまいだ！　……ひとりで？\nううん、考えるのはあと。まずは修理！", Doubt},
      {Mirube, "お客さまに、ご案内いたします。\n準備画面に「工房」が追加されました。", Joy}}}}};
}

Chapter missingScrew() {
  // The screw is marked with katakana for "do not pull out", which Pelka took for a maker's name.
  // Both acts that quote the marking have to spell it alike, or the joke is lost.
  return {"準備する", {
    {Set::Workshop, {Pelka, Mudeki}, {
      {Pelka, "できたぁ……！\n爆発は三回だけで済んだよ。", Dizzy},
      {Mudeki, "わての焼きいもが、炭になってもうた……。\nよし、「伝説の黒い石」いうて売ろ。", Sweat},
      {Pelka, "ついでに、予備の小さいぜんまいも作ったんだ。\nこれで少しは空が回るかも。", Joy, Prop::SpareSpring}}},
    {Set::Workshop, {Pelka, Mirube}, {
      {Mirube, "お見事です。ところで、空の機械を調べましたら、\n留めネジが一本、なくなっておりました。"},
      {Mirube, "大ぜんまいは盗まれたのではなく、\n外れて転がっていったようです。", Talk, Prop::Mainspring},
      {Pelka, "ひどい！　だれがそんな大事なネジを！\nそれって、どんなネジ？", Anger},
      {Mirube, "銀色で、頭に「ヌクナ」と書いてあります。", Talk, Prop::Screw}}},
    {Set::Garage, {Pelka, Tank, Mirube}, {
      {Pelka, "へ、へえー。\nあれ、メーカーの名前じゃなかったんだ……。", Sweat},
      {Mirube, "ペルカさま。大砲のつけねで光っている、\nあの銀色は何でしょう。", Doubt, Prop::Screw},
      {Pelka, "……ヌクナです。\nサイズがぴったりだったので……。", Sweat},
      {Mirube, "つまり「こんなこともあろうかと」作った戦車で、\nこんなことになったのですね。", Anger},
      {Pelka, "ごめんなさい！　ぜったい拾ってきて、\n元どおりに直します！", Surprise},
      {Mirube, "よろしい。お説教は、今夜たっぷりと。\n夜が来るのが楽しみになりました。", Joy},
      {Pelka, "取り返したくなくなってきた……。\nううん、行くよ！　装備をつけて出発だ！"}}}}};
}

Chapter challenge() {
  // Follows on from missingScrew(): the spare spring brings a night of about five minutes, too
  // short for the scolding promised there.
  return {"準備する", {
    {Set::Campfire, {Pelka, Mirube, Mudeki}, {
      {Pelka, "回った、回った！　予備のぜんまい、大成功！\n三週間ぶりの晩ごはんだー！", Joy},
      {Mudeki, "やっと店じまいや……。\n「本日は終了しました」、ええ言葉やなぁ。", Joy},
      {Mirube, "もって五分ほどの、かりそめの夜ですが。\nお説教には足りませんので、また後日。"}}},
    {Set::Campfire, {Pelka, Posta}, {
      {Posta, "郵便でーす！　はじめて返事が来ました！\n……と思ったら、ペルカさんあてでした。", Sweat, Prop::Letter},
      {Pelka, "「大ぜんまいは拾った。返してほしくば、\nわれら全員をたおしてみよ。役者一同」", Surprise, Prop::Letter}}},
    {Set::Campfire, {Pelka, Doruki, Obaku}, {
      {Doruki, "ちなみに、わがはいも署名した。\n見せ場と聞いては、だまっておれん。"},
      {Obaku, "ぼくもぉ～。\n出前の注文だと思ってぇ～。", Joy},
      {Pelka, "応援団の半分が敵なんだけど！", Anger}}},
    {Set::Stage, {Pelka, Tank, Mirube}, {
      {Mirube, "みなさま、最後にひと花咲かせたいのです。\nよいお芝居には、よい幕切れがいりますから。"},
      {Pelka, "よーし、全員まとめてカーテンコールだ！\nすすめ、ペルカ号！", Joy}}}}};
}

Chapter unwritten() {
  // The four lines match the four titles that StoryTexts sets for this chapter; with a fifth,
  // stagedSlides() would read past the end of the titles. Only the first line carries the notice.
  return {"もどる", {
    {Set::Garage, {Pelka, Tank, Mirube}, {
      {Mirube, "この先のお話は、ただいま準備中です。\n幕が上がるまで、しばらくお待ちください。", Talk, Prop::Tools},
      {Pelka, "2"},
      {Pelka, "3"},
      {Pelka, "4"}}}}};
}
// clang-format on

}  // namespace

const std::array<Chapter, 7>& chapters() {
  // The position is the story index that StoryCounter::storyAt() returns: a counter of 40 gives 1,
  // supporters(), and 130 gives 5, challenge(). A new chapter belongs before unwritten(), and
  // writtenChapters has to grow with it. The compiler compares only the array size with the return
  // type, not that constant or the order.
  static const std::array all{prologue(),     supporters(), dolls(),    workshop(),
                              missingScrew(), challenge(),  unwritten()};
  return all;
}

}  // namespace pelka::script
