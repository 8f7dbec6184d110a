#pragma once
// What quillo-author does: builds the template database "GameData" from the designer data.
// It makes a fresh template (schema, seed rows, this build's version) and runs the authoring steps
// in order: item catalogue, skins and themes, levels, daily calendar, wheel, offers. Everything is
// built in a scratch folder inside the output folder; only a complete template is renamed into
// place, so a failed run leaves the previous template as it was. The scratch player database the
// steps reset lives there too: the tool never touches a player's real save.
#include <string>

namespace TemplateBuilder {

// 0 on success; 1 when designer data cannot be read or an authoring step fails (its error line
// has been logged).
int Build(const std::string& assetsDir, const std::string& outDir);

}  // namespace TemplateBuilder
