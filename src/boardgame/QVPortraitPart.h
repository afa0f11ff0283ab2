/*
 * Numbers the body, head and extra pieces of a portrait in three separate 32-bit enumerations, and
 * gives the highest value of each as a plain int.
 */
#pragma once
// The parts a board-game portrait is layered from. LocationDefault (0) takes the part of the
// place's default line; None (-1) draws nothing.

#include <cstdint>

namespace Talvorin::QVPortraitPart {

// A number has meaning only within its own enumeration: 11 is HoodUp here but Masked in Head. The
// values are written out, so a new entry takes the next free number at the end and leaves the
// others as they are.
enum class Body : std::int32_t {
    None = -1,
    LocationDefault = 0,
    DefaultBody = 1,
    Casual = 2,
    Masked = 3,
    Fancy = 4,
    Riding = 5,
    SivvelNeutral = 6,
    SivvelBlep = 7,
    SivvelConfused = 8,
    SivvelWorried = 9,
    Servant = 10,
    HoodUp = 11,
    Work1 = 12,
    Work2 = 13,
    Hunting = 14,
    Gladiator = 15,
};

enum class Head : std::int32_t {
    None = -1,
    LocationDefault = 0,
    DefaultHead = 1,
    Laugh = 2,
    Embarrassed = 3,
    Shocked = 4,
    Happy = 5,
    Concerned = 6,
    Smarmy = 7,
    Wonder = 8,
    Cat = 9,
    Jaunty = 10,
    Masked = 11,
    Avoid = 12,
    Sad = 13,
    Neutral = 14,
    Bored = 15,
    MaskedHappy = 16,
    MaskedEmbarrassed = 17,
    MaskedShocked = 18,
    MaskedNeutral = 19,
    Roguish = 20,
    ServantEmbarrassed = 21,
    Angry = 22,
    ServantSmarmy = 23,
    ServantHappy = 24,
    Blink = 25,
    Upset = 26,
    Grumpy = 27,
    Wink = 28,
    Ugh = 29,
    Disgusted = 30,
    Bargaining = 31,
    Calm = 32,
    Amused = 33,
    MaskedConcerned = 34,
    HoodUpNeutral = 35,
    HoodUpBlink = 36,
    HoodUpShocked = 37,
};

enum class Misc : std::int32_t {
    None = -1,
    LocationDefault = 0,
    DefaultHair = 1,
    EyePatch = 2,
    BlondWig = 3,
    RidingHair = 4,
    ConcernedSivvel = 5,
    HappySivvel = 6,
    NeutralSivvel = 7,
    BrownWig = 8,
    BlackWig = 9,
    HuntingHair = 10,
};

// Each bound repeats the last entry of its enumeration by hand: 15 is Gladiator, 37 HoodUpShocked,
// 10 HuntingHair. A new entry needs its bound raised too, as nothing here ties the two together.
inline constexpr int kLastBody = 15;
inline constexpr int kLastHead = 37;
inline constexpr int kLastMisc = 10;

} // namespace Talvorin::QVPortraitPart
