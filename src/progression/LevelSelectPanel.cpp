/*
 * Builds the grid while it has no buttons, and otherwise refreshes the existing ones.
 */
#include "progression/LevelSelectPanel.h"

#include "progression/LevelController.h"

void LevelSelectPanel::OnEnable() {
    if (!controller) return;
    if (controller->levelUnitIdentifies.empty())
        controller->Init();
    else
        controller->UpdateUI();
}
