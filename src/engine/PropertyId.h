#pragma once
// The material property-id table: every property name maps to one stable int for the whole run,
// so hot code (the board tints every bubble) can look properties up without comparing strings.
#include <string>

class PropertyId {
public:
    static int Of(const std::string& name);
    // The name an id was made from; empty for an id never handed out.
    static std::string NameOf(int id);
};
