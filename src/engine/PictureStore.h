#pragma once
// Pictures painted in code, kept between runs in a folder of their own, so a returning player's
// start paints none of them again. A kept picture belongs to the build that painted it: a rebuilt
// or updated game paints afresh. A file that is damaged, cut short, from another build or of
// another size is never shown; the picture is painted again and the file rewritten. Nothing is
// kept until Open is called (tests and tools paint every time). A game can also ship pictures
// painted when it was built, read (never written) the same way, so a first start paints little.
#include <functional>
#include <string>

#include "engine/Painter.h"

class PictureStore {
public:
    // Keeps pictures in `folder` (made when first written), for the build named by `build`
    // (ThisBuild() for the running program). An empty build name keeps nothing. A picture not
    // kept there is looked for in `shipped` too (when given), with the same checks.
    static void Open(const std::string& folder, const std::string& build, const std::string& shipped = "");
    static void Close();
    // Names the running program: by the linker's build id (kept through an install or a strip),
    // else by its file's size and time of change; empty where it cannot.
    static std::string ThisBuild();

    // The picture `key` (letters, digits and '_', '-' only) of width x height as kept, or null.
    static SpritePtr Load(const std::string& key, int width, int height);
    // Keeps it for the next run; a failed write only means it is painted again then.
    static void Save(const std::string& key, const Sprite& picture);

    // The kept picture `key`, or else the one `paint` makes, which is kept unless `whole` says the
    // painting was cut short.
    static SpritePtr Kept(const std::string& key, int width, int height, const std::function<SpritePtr()>& paint,
                          const std::function<bool()>& whole = {});
};
