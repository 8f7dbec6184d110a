#pragma once
// Where the game keeps its files. The persistent-data folder holds everything written during play
// (user database, preferences, analytics); the install-data folder holds what ships with the game
// and is never written.
#include <string>

class AppPaths {
public:
    // $XDG_DATA_HOME/quillo, else ~/.local/share/quillo, unless the program set another folder.
    // The folder is created on first use.
    static std::string PersistentDataPath();
    // The folder set by the program; by default the one where AssetLookup finds the template
    // database GameData.
    static std::string InstallDataPath();
    // The folder given to SetInstallDataPath, empty while the default is used.
    static std::string InstallDataSetting();
    static void SetPersistentDataPath(const std::string& path);
    // The folder given to SetPersistentDataPath, empty while the default is used; unlike
    // PersistentDataPath() it creates nothing.
    static std::string PersistentDataSetting();
    static void SetInstallDataPath(const std::string& path);
    // Back to the defaults above (tests).
    static void Reset();
    // A file shipped with the game: in the install-data folder when it is there, else in the
    // source assets (a run from the build tree).
    static std::string ShippedFile(const std::string& relative);
    // folder + "/" + name.
    static std::string Combine(const std::string& folder, const std::string& name);
};
