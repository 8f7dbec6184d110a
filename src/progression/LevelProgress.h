#pragma once
// The home screen's progress bar: how many levels have been passed this season.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class Slider;
class Text;

class LevelProgress : public Component {
public:
    class Text* txt_Progress = nullptr;
    Slider* slide_Progress = nullptr;
    std::vector<Level> levels;
    int highestLv = 0;

    void OnEnable() override;
    Routine IE_WaitSql();
    void UpdateProgress();
};
