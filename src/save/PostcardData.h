#pragma once

#include <cstdint>
#include <string>

#include "core/boardgame/BoardGameCharacter.h"
#include "core/boardgame/BoardGameNodePlace.h"
#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/TolerantEnum.h"
#include "save/TolerantRecord.h"

namespace Talvorin {

// A board-game postcard collected: one character at one place, by day or by night.
struct PostcardData {
    static constexpr const char* kRecordName = "PostcardData";
    enum class PostCardState : std::int32_t { None = 0, New = 1, Unviewed = 2, GotAgain = 3 };
    RUNTIME_NESTED_ENUM(PostCardState, None, New, Unviewed, GotAgain)

    BoardGameCharacter mCharacter = BoardGameCharacter::None;
    BoardGameNodePlace mPlace = BoardGameNodePlace::None;
    PostCardState mbNew = PostCardState::None;
    bool mbIsDay = true;
    std::int32_t mAmount = 0;
    MIRELO_FIELDS(mCharacter, mPlace, mbNew, mbIsDay, mAmount)

    void OnDeserialized();
    bool Compare(const PostcardData& other) const {
        return mCharacter == other.mCharacter && mPlace == other.mPlace && mbNew == other.mbNew &&
               mbIsDay == other.mbIsDay && mAmount == other.mAmount;
    }
    bool Is(BoardGameCharacter character, BoardGameNodePlace place) const {
        return mCharacter == character && mPlace == place;
    }
    std::string ToString() const {
        return "Character: " + Runtime::EnumToString(mCharacter) + " Place: " + Runtime::EnumToString(mPlace) +
               " State: " + Runtime::EnumToString(mbNew) + " Day: " + (mbIsDay ? "True" : "False") +
               " Amount: " + std::to_string(mAmount);
    }
};

MIRELO_TOLERANT_ENUM(BoardGameCharacter, BoardGameCharacter::None)
MIRELO_TOLERANT_ENUM(BoardGameNodePlace, BoardGameNodePlace::None)
MIRELO_TOLERANT_ENUM(PostcardData::PostCardState, PostcardData::PostCardState::None)
MIRELO_TOLERANT_RECORD(PostcardData)

// A postcard definition: the character and place that select a saved entry, and the key of
// the message on its back (one placeholder, the player's name).
struct Postcard {
    BoardGameCharacter character = BoardGameCharacter::None;
    BoardGameNodePlace place = BoardGameNodePlace::None;
    std::string messageLocKey;
};

} // namespace Talvorin
