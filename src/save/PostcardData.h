#pragma once

#include <cstdint>
#include <string>

#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/ForeignValue.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

// A board-game postcard collected. Character and place are board-game enumerations, kept
// as they were saved until the board game reads them.
struct PostcardData {
    enum class PostCardState : std::int32_t { None = 0, New = 1, Unviewed = 2, GotAgain = 3 };
    RUNTIME_NESTED_ENUM(PostCardState, None, New, Unviewed, GotAgain)

    ForeignValue mCharacter{JsonValue(-1)};
    ForeignValue mPlace{JsonValue(-1)};
    PostCardState mbNew = PostCardState::None;
    bool mbIsDay = false;
    std::int32_t mAmount = 0;
    MIRELO_FIELDS(mCharacter, mPlace, mbNew, mbIsDay, mAmount)

    bool Compare(const PostcardData& other) const {
        return mCharacter == other.mCharacter && mPlace == other.mPlace && mbNew == other.mbNew &&
               mbIsDay == other.mbIsDay && mAmount == other.mAmount;
    }
    bool Is(const ForeignValue& character, const ForeignValue& place) const {
        return mCharacter == character && mPlace == place;
    }
    std::string ToString() const {
        return "Character: " + mCharacter.ToString() + " Place: " + mPlace.ToString() +
               " State: " + Runtime::EnumToString(mbNew) + " Day: " + (mbIsDay ? "True" : "False") +
               " Amount: " + std::to_string(mAmount);
    }
};

MIRELO_TOLERANT_ENUM(PostcardData::PostCardState, PostcardData::PostCardState::None)

// A postcard definition: the character and place that select a saved entry.
struct Postcard {
    ForeignValue character;
    ForeignValue place;
};

} // namespace Talvorin
