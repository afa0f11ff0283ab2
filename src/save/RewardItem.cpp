/*
 * Copies, compares and prints reward records. All three methods spell out their fields by hand
 * instead of walking the field list, so a new field has to be added to each of them as well as to
 * MIRELO_FIELDS.
 */
#include "save/RewardItem.h"

namespace Talvorin {

namespace {

// The sprite of this record decides: one without a sprite matches whatever the other holds.
bool SameSprite(const std::string& mine, const std::string& theirs) { return mine.empty() || mine == theirs; }

// An empty path is printed as "null", so a reward without a sprite stands out in the log.
std::string SpriteLine(const char* label, const std::string& sprite) {
    return sprite.empty() ? std::string("\t") + label + " is null\n"
                          : std::string("\t") + label + " is " + sprite + "\n";
}

} // namespace

// Overwrites all fields but `name`, which keeps the target's own value.
void RewardItem::Init(const RewardItem& other) {
    id = other.id;
    rewardType = other.rewardType;
    titleLocKey = other.titleLocKey;
    descLocKey = other.descLocKey;
    sprite = other.sprite;
    wheelSprite = other.wheelSprite;
    character = other.character;
    tarotReadingType = other.tarotReadingType;
    powerupType = other.powerupType;
    fontSpriteIndex = other.fontSpriteIndex;
    amount = other.amount;
    active = other.active;
}

// The result can depend on which record is asked: with all else equal, a record with an empty
// sprite matches one holding "coin", but the one holding "coin" does not match the empty one.
// `name` takes no part.
bool RewardItem::CompareTo(const RewardItem& other) const {
    return id == other.id && rewardType == other.rewardType && titleLocKey == other.titleLocKey &&
           descLocKey == other.descLocKey && SameSprite(sprite, other.sprite) &&
           SameSprite(wheelSprite, other.wheelSprite) && character == other.character &&
           tarotReadingType == other.tarotReadingType && powerupType == other.powerupType && amount == other.amount &&
           active == other.active && fontSpriteIndex == other.fontSpriteIndex;
}

// Prints `name` in the heading and then one indented line per field.
std::string RewardItem::ToString() const {
    std::string text = "Reward Item Data: " + name + "\n";
    text += "\tid is " + id + "\n";
    text += "\trewardType is " + std::string(Runtime::EnumToString(rewardType)) + "\n";
    text += "\ttitleLocKey is " + titleLocKey + "\n";
    text += "\tdescLocKey is " + descLocKey + "\n";
    text += SpriteLine("sprite", sprite);
    text += SpriteLine("wheelSprite", wheelSprite);
    text += "\tcharacterName is " + std::string(Runtime::EnumToString(character)) + "\n";
    text += "\ttarotReadingType is " + std::string(Runtime::EnumToString(tarotReadingType)) + "\n";
    text += "\tpowerupType is " + std::string(Runtime::EnumToString(powerupType)) + "\n";
    text += "\tamount is " + std::to_string(amount) + "\n";
    text += std::string("\tactive is ") + (active ? "True" : "False") + "\n";
    text += "\tfontSpriteIndex is " + std::string(Runtime::EnumToString(fontSpriteIndex)) + "\n";
    return text;
}

} // namespace Talvorin
