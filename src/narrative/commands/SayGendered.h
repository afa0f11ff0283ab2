#pragma once

#include "narrative/commands/Say.h"
#include "save/PronounSet.h"

namespace Tessel {

// A line with one text per pronoun set: she/her, he/him, else they/them.
class SayGendered : public Say {
public:
    std::string storyTextTheyThem;
    std::string storyTextHeHim;
    std::string storyTextSheHer;

    const std::string& GetGenderedText(Talvorin::PronounSet pronouns) const;
    std::string GetStringId() const override;

protected:
    const std::string& LineText() const override;
};

} // namespace Tessel
