#pragma once

#include "core/functions.h"
#include "core/ui/settings.h"
#include "platform/ui/text_field.h"

namespace pelka {

/// Marks the scene that starts the adverts service. It does nothing itself.
class advertsController : public Object {};

/// The first scene: it loads the save, asks a new player for a name, and leads to the challenge camp.
class TitleMgr : public functions {
 public:
  TitleMgr();

  /// Draws a new player id and saves it with the typed name.
  void namesubmit();
  /// Random digits and lower-case letters.
  static std::string GeneratePassword(int length);
  /// Leaves for the challenge camp, or asks for a name while there is no player id.
  void gotomain();
  void deleteAndGotomain();
  void alertClose();

 protected:
  void setUp() override;
  void step() override;

 private:
  void leaveForCamp();

  // title_layout.cpp
  void layOutFront(Widget& canvas);
  void layOutNotice(Widget& canvas);
  void layOutNameDialog(Widget& canvas);
  void layOutResetDialog(Widget& canvas);

  ui::SettingsOverlay* s_r_configovl = nullptr;  // the settings
  ui::Dialog* s_r_alertovl = nullptr;            // the notice for new players
  ui::Dialog* s_r_namesetovl = nullptr;          // the name dialog
  TextField* nametext = nullptr;                 // the name being typed
  Button* okbutton = nullptr;                    // submits it
  Text* alert = nullptr;                         // tells what is wrong with it
  ui::Curtain* nextstageAnim = nullptr;          // falls on leaving
  ui::Dialog* resetDialog_ = nullptr;
  ui::Dialog* debugChoosers_ = nullptr;
};

}  // namespace pelka
