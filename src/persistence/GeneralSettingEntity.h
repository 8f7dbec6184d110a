#pragma once
// The settings row. Only PolicyLink and the volumes and vibration have columns of their own name;
// the other links are the game's built-in addresses. The privacy and about pages ship with the
// game (a bare page name opens the shipped page); the store addresses are configuration.
#include <string>
#include <vector>

#include "persistence/SqlStatements.h"

namespace GameLinks {
inline constexpr const char* DEVELOPER_PAGE_ANDROID = "https://play.google.com/store/apps/developer?id=Quillo+Games";
inline constexpr const char* DEVELOPER_PAGE_IOS = "https://apps.apple.com/developer/quillo-games/id1650000000";
inline constexpr const char* ABOUT_PAGE = "about.html";
inline constexpr const char* RATE_PAGE_PREFIX = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* PRIVACY_PAGE = "privacy.html";
}  // namespace GameLinks

struct GeneralSettingEntity {
    std::string MoreGameLinkAndroid = GameLinks::DEVELOPER_PAGE_ANDROID;
    std::string MoreGameLinkIOS = GameLinks::DEVELOPER_PAGE_IOS;
    std::string AboutUs = GameLinks::ABOUT_PAGE;
    std::string Rate = GameLinks::RATE_PAGE_PREFIX;
    std::string PolicyLink = GameLinks::PRIVACY_PAGE;
    float SoundVolume = 0.5f;
    float MusicVolume = 0.5f;
    bool VibrationOnOff = true;

    static const std::vector<EntityColumn<GeneralSettingEntity>>& Columns() {
        static const std::vector<EntityColumn<GeneralSettingEntity>> columns{
            {"MoreGameLinkAndroid", &GeneralSettingEntity::MoreGameLinkAndroid},
            {"MoreGameLinkIOS", &GeneralSettingEntity::MoreGameLinkIOS},
            {"AboutUs", &GeneralSettingEntity::AboutUs},
            {"Rate", &GeneralSettingEntity::Rate},
            {"PolicyLink", &GeneralSettingEntity::PolicyLink},
            {"SoundVolume", &GeneralSettingEntity::SoundVolume},
            {"MusicVolume", &GeneralSettingEntity::MusicVolume},
            {"VibrationOnOff", &GeneralSettingEntity::VibrationOnOff}};
        return columns;
    }
};
