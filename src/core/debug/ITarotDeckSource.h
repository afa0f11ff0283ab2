#pragma once
// The tarot deck as the deck bench shows it: each card's sprite, its name and its readings,
// already looked up in the "Cards" table.

#include <string>
#include <vector>

namespace Talvorin {

class ITarotDeckSource {
public:
    struct Card {
        std::string sprite;
        std::string name;
        std::string uprightReading;
        std::string reversedReading;
    };
    virtual ~ITarotDeckSource() = default;
    virtual std::vector<Card> Cards() = 0;
};

} // namespace Talvorin
