// SPDX-License-Identifier: MIT
#include "app/preload.h"

#include "app/runwin.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "shell/app_state.h"
#include "shell/ini.h"
#include "sound/gsound.h"

namespace {

// The logo's loading bar is the progress control named "loading" (any other kind of control named
// so is left alone); its start button is the control named "start".
void setLoading(MenuManager& manager, float value) {
  if (Menu* logo = manager.findMenu("logo"))
    if (auto* bar = dynamic_cast<ProgressControl*>(logo->findChild("loading")))
      bar->setValue(value);
}

void setStartVisible(MenuManager& manager, bool visible) {
  if (Menu* logo = manager.findMenu("logo"))
    if (Control* start = logo->findChild("start")) start->visible = visible;
}

}  // namespace

void preloadMenus(MenuManager& m, const std::function<void(int step)>& frame) {
  m.showMenu("logo", true);
  setStartVisible(m, false);
  setLoading(m, 0.0f);
  frame(1);

  m.showMenu("game", false);
  m.showMenu("logo", true);
  setLoading(m, 0.3f);
  frame(2);

  m.showMenu("timeup", false);
  m.showMenu("levelcomplete", false);
  m.showMenu("logo", true);
  setLoading(m, 0.6f);
  frame(3);

  m.showMenu("editname", true);
  m.showMenu("options", false);
  m.showMenu("profilemenu", true);
  m.showMenu("logo", true);
  m.showMenu("readyintro", false);
  m.showMenu("levelcomplete", false);  // made in step 3: nothing happens
  m.showMenu("logo", true);
  setLoading(m, 0.8f);
  frame(4);

  m.showMenu("mainmenu", true);
  m.showMenu("logo", true);
  setStartVisible(m, true);
  SetModeVolume(storedVolume("sound"), SoundMode::Effects);
  setLoading(m, 1.0f);  // everything is loaded: the bar is full when the start button shows
  frame(5);
}
