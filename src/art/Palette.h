#pragma once
// The game's colours: soft candy tones on a deep dusk backdrop, one backdrop per background theme.
#include "core/Enums.h"
#include "engine/Math.h"

namespace Palette {

inline constexpr Color Ink = Color::FromHex(0x3B2F5C);        // dark text on light panels
inline constexpr Color Cream = Color::FromHex(0xFFF8EE);       // light panels
inline constexpr Color White = Color::FromHex(0xFFFFFF);
inline constexpr Color Gold = Color::FromHex(0xFFC93C);        // stars, highlights
inline constexpr Color GoldDeep = Color::FromHex(0xF29B1D);
inline constexpr Color StarEmpty = Color::FromHex(0x6B5E8F);
inline constexpr Color Mint = Color::FromHex(0x4FD8B5);        // "go" buttons, progress
inline constexpr Color Coral = Color::FromHex(0xFF6B6B);       // errors, lose
inline constexpr Color Sky = Color::FromHex(0x5AB8FF);
inline constexpr Color Lilac = Color::FromHex(0xB79CF2);
inline constexpr Color Shade = Color(0.08f, 0.05f, 0.16f, 0.55f);  // dims the game under a panel

// Top and bottom colours of the game's backdrop for a background theme (None: the default dusk).
struct Backdrop {
    Color top, bottom, glow;
};
inline Backdrop BackdropFor(SkinName theme) {
    switch (theme) {
        case SkinName::Background_2: return {Color::FromHex(0x1E5C7A), Color::FromHex(0x8FE3D0), Color::FromHex(0xD9FFF4)};
        case SkinName::Background_3: return {Color::FromHex(0x7A2E5C), Color::FromHex(0xFFB38F), Color::FromHex(0xFFE9D9)};
        case SkinName::Background_4: return {Color::FromHex(0x23244F), Color::FromHex(0x6C63C7), Color::FromHex(0xCFC9FF)};
        default: return {Color::FromHex(0x3A2C74), Color::FromHex(0xE58FB8), Color::FromHex(0xFFE1F0)};
    }
}

}  // namespace Palette
