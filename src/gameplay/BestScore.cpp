/*
 * Keeps integer best scores in Preferences under the strings built by Key. Load and SaveIfBetter
 * take the level from g_CurrentLevel, so in Level mode it must already hold the level being
 * played.
 */
#include "gameplay/BestScore.h"

#include "core/GlobalVariable.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "gameplay/GameManager.h"

std::string BestScore::Key(GameMode mode, int level) {
    std::string key = ToString(SaveKey::HighScore_) + ToString(mode);
    if (mode == GameMode::Level) key += std::to_string(level);
    return key;
}

int BestScore::Load(GameMode mode) { return Preferences::GetInt(Key(mode, GlobalVariable::g_CurrentLevel), 0); }

bool BestScore::SaveIfBetter(GameMode mode, int score) {
    // An equal score is not written, and with nothing stored a score of 0 returns false.
    if (score <= Load(mode)) return false;
    Preferences::SetInt(Key(mode, GlobalVariable::g_CurrentLevel), score);
    return true;
}

GameMode BestScore::CurrentMode() {
    // Looked up without making one: a display may be built before the controller, or without it.
    World* world = World::CurrentOrNull();
    auto* game = world ? world->FindFirst<GameManager>(true) : nullptr;
    return game ? game->Mode : GlobalVariable::g_CurMode;
}
