// SPDX-License-Identifier: MIT
// The question whether to go on with a saved quest ("continue", opened by the quest map): ok
// fades to black and continues the quest from its saved progress; cancel returns to the quest map,
// which then stops asking.
#pragma once
#include "menus/confirm_dialog.h"

class ContinueDialog final : public ConfirmDialog {
 protected:
  void onConfirmed() override;
  void onCancelled() override;
};
