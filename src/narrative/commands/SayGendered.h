#pragma once

#include "narrative/commands/Say.h"
#include "save/PronounSet.h"

namespace Tessel {

// A line with one text per pronoun set: she/her, he/him, else they/them.
class SayGendered : public Say {
public:
    // Kept by the scene (see Command).
    std::string_view storyTextTheyThem;
    std::string_view storyTextHeHim;
    std::string_view storyTextSheHer;

    std::string_view GetGenderedText(Talvorin::PronounSet pronouns) const;
    std::string GetStringId() const override;

protected:
    std::string_view LineText() const override;
};

} // namespace Tessel
