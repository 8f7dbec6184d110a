/*
 * Each toggle acts only on its own on event, so when one goes off as the other goes on, the order
 * of the two events does not matter.
 */
#include "ui/TabCustom.h"

#include "engine/GameObject.h"
#include "engine/Toggle.h"

void TabCustom::Start() {
    if (btnTab1) btnTab1->onValueChanged.Add([this](bool on) { SelectTab1(on); });
    if (btnTab2) btnTab2->onValueChanged.Add([this](bool on) { SelectTab2(on); });
}

namespace {
// Either page may be absent; the other one is still switched.
void ShowPage(GameObject* shown, GameObject* hidden) {
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}
}  // namespace

void TabCustom::SelectTab1(bool isOn) {
    if (isOn) ShowPage(obj1, obj2);
}

void TabCustom::SelectTab2(bool isOn) {
    if (isOn) ShowPage(obj2, obj1);
}
