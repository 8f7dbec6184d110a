// quillo-author: the designer tool. Builds the template database GameData from the designer data.
#include <CLI/CLI.hpp>

#include "authoring/TemplateBuilder.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds Quillo's template database (GameData) from the designer data"};
    std::string assets;
    std::string out;
    app.add_option("--assets", assets, "folder of the designer data (items, skins, levels, daily, wheel, offers)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "folder that receives GameData")->required();
    CLI11_PARSE(app, argc, argv);

    return TemplateBuilder::Build(assets, out);
}
