#pragma once
// Pictures of the running world as PNG files, rendered offscreen at any size, whatever the window.
#include <string>

class World;

class Screenshot {
public:
    // Renders the world as it is now into a width x height picture and saves it; false (with an
    // error line) when it cannot be written.
    static bool Capture(World& world, int width, int height, const std::string& path);
};
