/*
 * Sets the strip's visibility once, at Start, if one is assigned.
 */
#include "boot/UnsavedNotice.h"

#include "engine/GameObject.h"
#include "persistence/UserDatabase.h"

void UnsavedNotice::Start() {
    if (obj_Strip) obj_Strip->SetActive(UserDatabase::IsPlayingWithoutSaving());
}
