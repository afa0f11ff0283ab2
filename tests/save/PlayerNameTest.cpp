// The player's name as lines show it: it can never open a tag or a placeholder.
#include <gtest/gtest.h>

#include "save/PlayerName.h"

namespace {

TEST(PlayerNameTest, NamesAreTrimmedCutAtTwentyCharactersAndLoseTagCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Ada  ", "Ada"},
        {"{$nombre}", "$nombre"},
        {"<b>Bo</b>", "bBo/b"},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst"},
        {"Zoë Ångström-Łukasiewicz", "Zoë Ångström-Łukasie"},
        {"Nineteen characters ", "Nineteen characters"},
        {"   ", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Talvorin::PlayerName::Clean(in), out) << in;
}

} // namespace
