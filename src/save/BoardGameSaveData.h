#pragma once
// The board game's saved state inside the app record. The save layer only stores, copies and
// compares it; the members are read and written by the board game, so the JSON object is kept
// whole and nothing saved by a board-game version is lost in between.

#include <string>

#include "foundation/JsonConvert.h"

namespace Talvorin {

class BoardGameSaveData {
public:
    BoardGameSaveData() : mState(JsonValue::object()) {}

    JsonValue& State() { return mState; }
    const JsonValue& State() const { return mState; }

    bool Compare(const BoardGameSaveData& other) const { return mState == other.mState; }
    std::string CompareVerbose(const BoardGameSaveData& other) const {
        return Compare(other) ? std::string()
                              : "[mBoardGame] Mine:" + mState.dump() + " Other:" + other.mState.dump() + "\n";
    }
    std::string ToString() const { return "\tBoard Game: " + mState.dump() + "\n"; }

private:
    JsonValue mState;
};

template <>
struct JsonConverter<BoardGameSaveData> {
    static void Write(const BoardGameSaveData& value, JsonValue& out) { out = value.State(); }
    static void Read(const JsonValue& in, BoardGameSaveData& value) {
        if (!in.is_object()) {
            throw JsonConversionError("Error converting value " + JsonConvert::Describe(in) +
                                      " to type 'BoardGameSaveData'.");
        }
        value.State() = in;
    }
};

} // namespace Talvorin
