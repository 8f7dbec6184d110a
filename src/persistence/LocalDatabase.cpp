#include "persistence/LocalDatabase.h"

#include "engine/PlayerPrefs.h"

void LocalDatabase::Save(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
void LocalDatabase::Save(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
void LocalDatabase::Save(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
void LocalDatabase::Save(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

bool LocalDatabase::Load(const std::string& key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

int LocalDatabase::LoadInt(const std::string& key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }

float LocalDatabase::LoadFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

std::string LocalDatabase::LoadString(const std::string& key) { return PlayerPrefs::GetString(key, ""); }

bool LocalDatabase::IsExist(const std::string& key) { return PlayerPrefs::HasKey(key); }

bool LocalDatabase::IsExist(SaveKey key, const std::string& subKey) { return PlayerPrefs::HasKey(KeyOf(key, subKey)); }

std::string LocalDatabase::KeyOf(SaveKey key, const std::string& subKey) { return ToString(key) + subKey; }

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
