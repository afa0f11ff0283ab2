#pragma once

#include <string>

#include "tools/content/JsonFile.h"

namespace Content {

// Turns a sound recipe (".sfx.json") into WAV bytes. Two kinds:
//   "sfx":   a list of voices (wave, start, duration, freq -> freqEnd, attack, release, volume);
//   "music": a loop from a tempo, a chord progression (MIDI notes) and an arpeggio pattern.
class SoundGenerator {
public:
    static std::string Generate(const Json& recipe, const std::string& file);
};

} // namespace Content
