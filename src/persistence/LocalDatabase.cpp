/*
 * Passes typed saves and loads straight on to Preferences and keeps no copy, so a caller reads
 * what Preferences holds at that moment. The listener methods only add to and remove from the
 * static events, and the handle from adding is what removing needs.
 */
#include "persistence/LocalDatabase.h"

#include "engine/Preferences.h"

// A bool shares the int form, so LoadInt on the same key sees 0 or 1.
void LocalDatabase::Save(const std::string& key, bool value) { Preferences::SetInt(key, value ? 1 : 0); }
void LocalDatabase::Save(const std::string& key, int value) { Preferences::SetInt(key, value); }
void LocalDatabase::Save(const std::string& key, float value) { Preferences::SetFloat(key, value); }
void LocalDatabase::Save(const std::string& key, const std::string& value) { Preferences::SetString(key, value); }

bool LocalDatabase::Load(const std::string& key, bool defaultValue) {
    // The default takes the same 0/1 form: with a default of true a missing key gives 1 and so
    // true, while a stored 2 reads as false.
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

int LocalDatabase::LoadInt(const std::string& key, int defaultValue) { return Preferences::GetInt(key, defaultValue); }

float LocalDatabase::LoadFloat(const std::string& key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}

std::string LocalDatabase::LoadString(const std::string& key) { return Preferences::GetString(key, ""); }

bool LocalDatabase::IsExist(const std::string& key) { return Preferences::HasKey(key); }

bool LocalDatabase::IsExist(SaveKey key, const std::string& subKey) { return Preferences::HasKey(KeyOf(key, subKey)); }

// Nothing is put between the two parts, so any separator must belong to the stem or the sub-key.
std::string LocalDatabase::KeyOf(SaveKey key, const std::string& subKey) { return ToString(key) + subKey; }

// The event is static, so a listener that captures an object must be removed before that object
// goes.
ListenerHandle LocalDatabase::AddGoldUpdateListener(std::function<void(int)> listener) {
    return onGoldUpdate.Add(std::move(listener));
}
void LocalDatabase::RemoveGoldUpdateListener(ListenerHandle handle) { onGoldUpdate.Remove(handle); }
ListenerHandle LocalDatabase::AddSoundUpdateListener(std::function<void(bool)> listener) {
    return onSoundUpdate.Add(std::move(listener));
}
void LocalDatabase::RemoveSoundUpdateListener(ListenerHandle handle) { onSoundUpdate.Remove(handle); }
ListenerHandle LocalDatabase::AddMusicUpdateListener(std::function<void(bool)> listener) {
    return onMusicUpdate.Add(std::move(listener));
}
void LocalDatabase::RemoveMusicUpdateListener(ListenerHandle handle) { onMusicUpdate.Remove(handle); }
