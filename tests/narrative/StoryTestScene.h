#pragma once

#include <string>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/SceneObjects.h"

namespace StoryTest {

// A scene with characters Kesh and Vilme, a say dialog, a menu dialog of four buttons and the
// story variables; `blocks` is the JSON of its block list, `variables` extra variables.
std::string SceneText(const std::string& blocks, const std::string& variables = "");

// A block list of one "Start" block, started at once, holding the JSON of `commands`.
std::string StartBlock(const std::string& commands);

// Reads and builds it into the running scene; fails the test on a refusal.
Tessel::SceneObjects Build(const std::string& text);

} // namespace StoryTest
