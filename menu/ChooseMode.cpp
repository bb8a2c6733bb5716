#include "menu/ChooseMode.h"

ChooseMode* ChooseMode::instance = nullptr;
int ChooseMode::ModeSelectNo = 1;

void ChooseMode::awake() { instance = this; }

void ChooseMode::onDestroy() {
  if (instance == this) instance = nullptr;
}
