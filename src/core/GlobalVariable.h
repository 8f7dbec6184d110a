#pragma once
// Game-wide values that outlive a scene.
#include "core/Enums.h"

struct GlobalVariable {
    static inline GameMode g_CurMode = GameMode::Freeplay;
    static inline int g_DefaultTotal = 5;
    static inline int g_CurrentLevel = 1;
    static inline int g_CurrentRandomLevel = 1;
    static inline bool g_IsRestartGame = false;
    static inline UIID g_CurrentUI = UIID::None;

    static constexpr const char* g_DB_User = "GameData_User";
    static constexpr const char* g_DB_System = "GameData";
    static constexpr const char* g_Scene_Home = "Quillo";
    static constexpr const char* g_Game_Scene = "GameScene";

    // Back to the start values (a new game session, or a test).
    static void Reset() {
        g_CurMode = GameMode::Freeplay;
        g_DefaultTotal = 5;
        g_CurrentLevel = 1;
        g_CurrentRandomLevel = 1;
        g_IsRestartGame = false;
        g_CurrentUI = UIID::None;
    }
};
