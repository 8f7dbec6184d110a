// quillo-author: the designer tool. Builds the template database GameData from the designer data.
#include <CLI/CLI.hpp>

#include <filesystem>

#include "art/AppIcon.h"
#include "authoring/TemplateBuilder.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds Quillo's template database (GameData) from the designer data"};
    std::string assets;
    std::string out;
    app.add_option("--assets", assets, "folder of the designer data (items, skins, levels, daily, wheel, offers)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "folder that receives GameData")->required();
    std::string icons;
    app.add_option("--icons", icons, "also draw the game's icons (icon-192.png, icon-512.png) into this folder");
    CLI11_PARSE(app, argc, argv);

    int built = TemplateBuilder::Build(assets, out);
    if (built != 0 || icons.empty()) return built;
    std::error_code ec;
    std::filesystem::create_directories(icons, ec);
    for (int size : {192, 512})
        if (!AppIcon::SavePng((std::filesystem::path(icons) / ("icon-" + std::to_string(size) + ".png")).string(), size))
            return 1;
    return 0;
}
