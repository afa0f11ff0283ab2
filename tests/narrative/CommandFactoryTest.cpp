#include <gtest/gtest.h>

#include "engine/scenefile/SceneCommandSchema.h"
#include "narrative/CommandFactory.h"

namespace {

// The reader accepts every schema type, so a type without a maker would pass the content build
// and then fail the chapter's load in the game.
TEST(CommandFactoryTest, EveryTypeTheReaderAcceptsHasAMaker) {
    for (const Engine::SceneTypeSpec& spec : Engine::SceneCommandSchema::Commands())
        EXPECT_TRUE(Tessel::CommandFactory::Builds(spec.type)) << spec.type;
    EXPECT_FALSE(Tessel::CommandFactory::Builds("CallMethod"));
}

} // namespace
