// SPDX-License-Identifier: MIT
// The sliding dialogs: the slide law, Escape, and the options reaching the settings they show.
#include <cmath>

#include "menus/checkbox_control.h"
#include "menus/options_menu.h"
#include "menus/progress_control.h"
#include "screen_fixture.h"
#include "sound/gsound.h"

namespace {

class OptionsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Bars 200 px long with a 20 px knob: the controls are at x 100..300 plus half a knob.
    giveArt("bar.tga", 200, 10);
    giveArt("knob.tga", 20, 20);
    giveArt("box.tga", 20, 20);
    const std::string bar = "path=knob.tga\r\nleftpath=bar.tga\r\nrightpath=bar.tga\r\n";
    putMenu("options", "0=sound\r\n1=music\r\n2=fullscreen\r\n3=custom\r\n4=ok\r\n",
            section("sound", "progress", 100, 100, 0, 0, bar) +
                section("music", "progress", 100, 200, 0, 0, bar) +
                section("fullscreen", "checkbox", 100, 300, 20, 20, "path=box.tga\r\n") +
                section("custom", "checkbox", 100, 350, 20, 20, "path=box.tga\r\n") +
                section("ok", "button", 100, 400));
    under = showRecording("under");
    SetModeVolume(0.5f, SoundMode::Effects);
    SetModeVolume(0.25f, SoundMode::Music);
    bNOTCustom = true;
    options = dynamic_cast<OptionsMenu*>(manager->openDialog("options"));
    ASSERT_NE(options, nullptr);
  }
  RecordingMenu* under = nullptr;
  OptionsMenu* options = nullptr;
};

TEST_F(OptionsTest, SlidesInFastThenSlowAndClosesOneStepAfterSlidingOut) {
  EXPECT_EQ(options->slide.position, 650.0f);
  steps(1);
  EXPECT_NEAR(options->slide.position, 650.0f - 51.05f, 0.01f);  // about 51 px in the first step
  steps(19);
  EXPECT_GT(options->slide.position, 0.0f);
  const float before = options->slide.position;
  steps(1);  // the 21st step reaches its place
  EXPECT_EQ(options->slide.position, 0.0f);
  EXPECT_NEAR(before, 9.0f, 0.1f);
  EXPECT_EQ(options->slide.direction, 0);
  steps(5);
  EXPECT_EQ(options->slide.position, 0.0f);

  clickOn("ok");
  steps(19);
  EXPECT_LT(options->slide.position, 550.0f);
  steps(1);  // the 20th step arrives at 550; the dialog is still current
  EXPECT_EQ(options->slide.position, 550.0f);
  EXPECT_EQ(current(), options);
  steps(1);
  EXPECT_EQ(current(), under);
}

TEST_F(OptionsTest, EscapeTwiceSlidesOutOnce) {
  steps(21);
  RecordingMenu* recorded = under;
  const int showsBefore = recorded->shows;
  key(VK_ESCAPE);
  steps(3);
  const float moving = options->slide.position;
  key(VK_ESCAPE);
  float last = moving;
  int closedAt = 0;
  for (int i = 1; i <= 40 && !closedAt; ++i) {
    steps(1);
    if (current() != options) closedAt = i;
    else {
      EXPECT_GE(options->slide.position, last);  // never turns back
      last = options->slide.position;
    }
  }
  EXPECT_EQ(closedAt, 18);  // 20 steps out plus the closing step, 3 of them before the 2nd Escape
  EXPECT_EQ(recorded->shows, showsBefore + 1);
  steps(10);
  EXPECT_EQ(current(), under);
  EXPECT_EQ(recorded->shows, showsBefore + 1);
}

TEST_F(OptionsTest, ShowsTheSettingsAndChangesThemAtOnce) {
  auto* sound = dynamic_cast<ProgressControl*>(options->findChild("sound"));
  auto* music = dynamic_cast<ProgressControl*>(options->findChild("music"));
  auto* custom = dynamic_cast<CheckboxControl*>(options->findChild("custom"));
  ASSERT_TRUE(sound && music && custom);
  EXPECT_FLOAT_EQ(sound->value, 0.5f);
  EXPECT_FLOAT_EQ(music->value, 0.25f);
  EXPECT_FALSE(custom->checked);
  steps(21);

  // The music volume follows the knob while it is dragged, and snaps to 0 at the left end.
  move(250, 205);
  press(250, 205);
  EXPECT_FLOAT_EQ(GetModeVolume(SoundMode::Music), 0.75f);
  move(180, 205);
  EXPECT_FLOAT_EQ(GetModeVolume(SoundMode::Music), 0.4f);
  move(101, 205);
  EXPECT_FLOAT_EQ(GetModeVolume(SoundMode::Music), 0.0f);
  release(101, 205);

  // The keyboard: Tab to the sound slider, Right twice.
  move(700, 590);
  for (int i = 0; i < 5 && options->hoverChild != sound; ++i) key(VK_TAB);
  ASSERT_EQ(options->hoverChild, sound);
  key(VK_RIGHT);
  key(VK_RIGHT);
  EXPECT_NEAR(GetModeVolume(SoundMode::Effects), 0.6f, 1e-5f);

  click(110, 310);
  EXPECT_TRUE(bFullScreen);
  EXPECT_TRUE(headless->isFullScreen());
  click(110, 360);
  EXPECT_FALSE(bNOTCustom);
  click(110, 310);
  EXPECT_FALSE(bFullScreen);
  EXPECT_FALSE(headless->isFullScreen());
}

}  // namespace
