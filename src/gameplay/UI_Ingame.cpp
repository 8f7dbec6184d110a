#include "gameplay/UI_Ingame.h"

void UI_Ingame::ActiveUI(bool, bool) {}
void UI_Ingame::SetComboLabel(const std::string&) {}
void UI_Ingame::IncreaseScore(int, bool) {}
void UI_Ingame::UpdateHighScore(int) {}
void UI_Ingame::CountDown(const std::string&) {}
void UI_Ingame::UpdateLevelScore(int, int) {}
void UI_Ingame::UpdateLevel(int) {}
void UI_Ingame::UpdateStar(int) {}
void UI_Ingame::GainStarUI(int) {}
void UI_Ingame::ResetStarPos() {}
void UI_Ingame::DisableAllStars() {}
void UI_Ingame::PanelFaceIn() {}
void UI_Ingame::PanelFaceOut() {}
