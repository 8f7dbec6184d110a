#pragma once
// Typed access to the stored preferences, with the game's key table in one place:
//
//   "HighScore_" + mode name (+ level number in Level mode)   int    default 0
//   "CurLevel"                                                 int    default 1
//   "CurReward"                                                int    default 0
//   "Savekey_music-volume"                                     float  default 0.2
//   "Savekey_sound-volume"                                     float  default 0.5
//
// The three change events are for listeners that want to hear of gold, sound and music changes;
// nothing in this class raises them.
#include <string>

#include "core/Enums.h"
#include "engine/Event.h"

class LocalDatabase {
public:
    static inline const std::string MUSIC_VOLUME_KEY = "Savekey_music-volume";
    static inline const std::string SOUND_VOLUME_KEY = "Savekey_sound-volume";

    static void Save(const std::string& key, bool value);
    static void Save(const std::string& key, int value);
    static void Save(const std::string& key, float value);
    static void Save(const std::string& key, const std::string& value);
    // Keeps a string literal from picking the bool overload.
    static void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }

    // True only when the stored int is exactly 1.
    static bool Load(const std::string& key, bool defaultValue = false);
    static int LoadInt(const std::string& key, int defaultValue = 0);
    static float LoadFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string LoadString(const std::string& key);

    static bool IsExist(const std::string& key);
    static bool IsExist(SaveKey key, const std::string& subKey);
    // The stored key of a stem and its sub-key: HighScore_ + "Level3" is "HighScore_Level3".
    static std::string KeyOf(SaveKey key, const std::string& subKey = "");

    static ListenerHandle AddGoldUpdateListener(std::function<void(int)> listener);
    static void RemoveGoldUpdateListener(ListenerHandle handle);
    static ListenerHandle AddSoundUpdateListener(std::function<void(bool)> listener);
    static void RemoveSoundUpdateListener(ListenerHandle handle);
    static ListenerHandle AddMusicUpdateListener(std::function<void(bool)> listener);
    static void RemoveMusicUpdateListener(ListenerHandle handle);

    static inline Event<int> onGoldUpdate;
    static inline Event<bool> onSoundUpdate;
    static inline Event<bool> onMusicUpdate;
};
