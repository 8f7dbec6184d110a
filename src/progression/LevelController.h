#pragma once
// The level catalogue: the stored level rows joined with the designer's requirements, the level
// grid built from them, the star counter, and the answers the game controller asks for (the rules
// of a level, the level to play next).
#include <functional>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "engine/Component.h"

class LevelUnitIdentify;
class Text;

class LevelController : public Component {
public:
    // A template builds one copy of itself under the given parent and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    Template levelUnitTemplate;  // its copy carries a LevelUnitIdentify
    Template levelRowTemplate;
    GameObject* parent = nullptr;
    class Text* txt_StarAmount = nullptr;
    bool IsManualDataConfig = false;
    std::vector<Level> initLevels;
    std::vector<Level> levels;
    int column = 3;
    std::vector<LevelUnitIdentify*> levelUnitIdentifies;
    int totalStar = -1;

    // How a screen is shown; the screen manager of the scene plugs in here.
    std::function<void(UIID)> m_ShowUI;

    void Init();
    void GenerateLevel();
    void UpdateTotalStar();
    Level GetLevelRequire(int id) const;
    int GetLastLevel() const;
    void LoadLevel(int p_Level);
    void UpdateLv(int p_Level, int p_Stars);
    void UpdateUI();
};
