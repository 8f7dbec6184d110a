// The window's keyboard reads no table of compose sequences while it opens, unless the player
// named one of their own, and the environment is as it was once the window is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ComposeTableSkip.h"

namespace {

std::optional<std::string> Variable() {
    const char* value = std::getenv(ComposeTableSkip::VARIABLE);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ComposeTableSkip, SkipsTheTableOnlyWhileItLivesAndLeavesAPlayersOwnAlone) {
    const std::optional<std::string> before = Variable();
    struct Case {
        std::optional<std::string> players;  // what the player set before the game started
        std::string whileOpening;
        bool skipping;
    };
    const Case cases[] = {
        {std::nullopt, ComposeTableSkip::NO_TABLE, true},
        {"/home/player/.XCompose", "/home/player/.XCompose", false},
    };
    for (const Case& c : cases) {
        if (c.players) setenv(ComposeTableSkip::VARIABLE, c.players->c_str(), 1);
        else unsetenv(ComposeTableSkip::VARIABLE);
        {
            const ComposeTableSkip skip;
            EXPECT_EQ(skip.Skipping(), c.skipping);
            EXPECT_EQ(Variable(), c.whileOpening);
        }
        EXPECT_EQ(Variable(), c.players) << "the environment is as it was";
    }
    if (before) setenv(ComposeTableSkip::VARIABLE, before->c_str(), 1);
    else unsetenv(ComposeTableSkip::VARIABLE);
}

}  // namespace
