// SPDX-License-Identifier: MIT
// The combo text and its sparkles.
#include "game/combo_text.h"

#include "effects/effects.h"
#include "game/game_layout.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/game_random.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {
// Both tables are indexed by show's k. Index 4 is COMBO_TEXT_GEM_BONUS.
constexpr const char* TEXT_KEYS[5] = {"combo", "supercombo", "ultracombo", "unbelievable",
                                      "gembonus"};
constexpr const char* SOUND_NAMES[5] = {"combo1", "combo2", "combo3", "combo4", "diamond_bonus"};
constexpr int TEXT_LEFT = 10;  // the text's pen starts this far into its sprite
}  // namespace

void ComboText::load() {
  for (size_t k = 0; k < texts_.size(); ++k) {
    texts_[k].assign(iniGetString(LANGUAGE_INI, "game", TEXT_KEYS[k]));  // cut at 31
    sounds_[k] = LoadSoundGroup(SOUND_INI, SOUND_NAMES[k]);
  }
}

void ComboText::show(int k) {
  if (k < 0 || k > COMBO_TEXT_GEM_BONUS) return;
  // Setting timer to 0 restarts both update's sparkles and draw's two-second life.
  timer = 0;
  current = k;
  const size_t i = static_cast<size_t>(k);
  // The gem bonus plays its group at (10, 10) and the combo texts at (1, 1).
  if (k == COMBO_TEXT_GEM_BONUS) PlaySoundGroup(sounds_[i], 10, 10, 10, 10);
  else PlaySoundGroup(sounds_[i], 1, 1, 1, 1);
  // The previous text's sprite is freed first, so only one is held. When the font has no
  // description, width stays 0: the sprays then meet at the centre and draw shows nothing.
  if (sprite_) DestroyImage(sprite_);
  sprite_ = nullptr;
  width = 0;
  if (FontCombo && FontCombo->hasDescription()) {
    // 16 extra pixels leave room for the 10-pixel pen start plus a margin on the right.
    width = TextWidth(FontCombo, texts_[i].c_str()) + 16;
    sprite_ = CreateAlphaSprite(width, FontCombo->lineHeight, "", 0);
    if (sprite_) DrawTextInto(sprite_, FontCombo, TEXT_LEFT, 0, texts_[i].c_str());
  }
  if (EffectManager* fx = effectManager()) {
    fx->AddSpray(layout::COMBO_X - width / 2, layout::COMBO_Y);
    fx->AddSpray(layout::COMBO_X + width / 2, layout::COMBO_Y);
    fx->AddRing(layout::COMBO_X, layout::COMBO_Y);
    fx->AddRing(layout::COMBO_X, layout::COMBO_Y);
  }
}

void ComboText::update(int ms) {
  // The timer stops counting at the limit, so after a text ends it stays at COMBO_TEXT_MS and
  // showing() stays false.
  if (timer >= COMBO_TEXT_MS) return;
  timer += ms;
  EffectManager* fx = effectManager();
  if (!fx || current < 0) return;
  // The sparkles swing left and right once every 628 ms while the text stands, then rise with it.
  const int a = static_cast<int>(static_cast<float>(timer) * 0.01f * 40.743698f) % 256;
  const int x = layout::COMBO_X + static_cast<int>(static_cast<float>(width) * CosTable[a] * 0.5f);
  if (timer < 1000) {
    // In the first second, a spark comes from each update that falls in the first 50 ms of every
    // 100. Each spark draws from the shared generator.
    if (timer % 100 < 50) fx->AddSpark(x, layout::COMBO_SPARK_Y + randBelow(30));
  } else if (timer < COMBO_TEXT_MS && timer % 100 <= 20) {
    // The rise grows with the square of the time since 1000 ms: 25 px at 1500 ms and 100 px at
    // 2000 ms. It is the same formula as draw's, so the sparks follow the text.
    const int rise = (timer - 1000) * (timer - 1000) / 10000;
    fx->AddSpark(x, layout::COMBO_SPARK_Y + randBelow(30) - rise);
  }
}

void ComboText::draw(Sprite* target) const {
  if (!target || !sprite_ || current < 0 || timer >= COMBO_TEXT_MS) return;
  const int left = layout::COMBO_X - sprite_->width / 2;
  const int top = layout::COMBO_Y - sprite_->height / 2;
  if (timer < 1000) {
    target->Draw(left, top, sprite_, OP_ALPHA, 0);
    return;
  }
  const int rise = (timer - 1000) * (timer - 1000) / 10000;
  // The fade value falls from 255 at 1000 ms to 128 at 1500 ms and to 0 at 2000 ms.
  target->DrawFaded(left, top - rise, sprite_, (1000 - timer) * 255 / 1000 + 255, 0);
}
