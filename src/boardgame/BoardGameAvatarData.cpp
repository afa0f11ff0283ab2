/*
 * Parses the avatar list into entries, logging each fault and carrying on with what is left. Read
 * checks an entry's name, loads its sheet, then lets ReadClip build each clip with null gaps for
 * frames the sheet lacks. The gaps are filled after all of the figure's clips are read, because
 * the filler comes from an Idle clip that may stand behind a Walk clip. NewAnimations then passes
 * the finished clips on as shared pointers.
 */
#include "boardgame/BoardGameAvatarData.h"

#include <algorithm>
#include <cmath>

#include "boardgame/QVAnimationSet.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAssets.h"
#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

using ClipType = QVAnimationClipData::ClipType;
using WrapType = QVAnimationClipData::WrapType;

void Fault(const std::string& message) { Logger::LogError("BoardGameAvatarData: " + message); }

// Both bounds are inclusive and are checked on the wide integer before the cast, so 4294967296 is
// refused instead of wrapping to 0. A value such as 1.0 counts as a float and is refused as well.
// On failure the output keeps its former value.
template <class E>
bool ReadEnum(const JsonValue& value, E& out, int low, int high) {
    if (!value.is_number_integer()) {
        return false;
    }
    const auto v = value.get<long long>();
    if (v < low || v > high) {
        return false;
    }
    out = static_cast<E>(v);
    return true;
}

// Returns null for a clip without a valid type or without frames; other faults are logged and the
// clip is kept. The last parameter is the clip's position in the asset, used for the log messages.
std::shared_ptr<QVAnimationClipData> ReadClip(const JsonValue& json, const Engine::SpriteSheet* sheet,
                                              const std::string& at) {
    auto clip = std::make_shared<QVAnimationClipData>();
    if (!json.is_object() || !json.contains("type") || !ReadEnum(json["type"], clip->type, 0, 1)) {
        Fault(at + " has no clip type (0 Idle, 1 Walk); left out");
        return nullptr;
    }
    if (json.contains("clipName") && json["clipName"].is_string()) {
        clip->clipName = json["clipName"].get<std::string>();
    }
    // A clip without a wrap keeps its default silently; a value of 5 is logged and becomes Loop.
    if (json.contains("wrap") && !ReadEnum(json["wrap"], clip->wrap, 1, 4)) {
        Fault(at + " has an unknown wrap; it loops");
        clip->wrap = WrapType::Loop;
    }
    // The key is tested first because looking up a missing key on a const JSON object is not
    // allowed.
    const JsonValue* rate = json.contains("frameRate") ? &json["frameRate"] : nullptr;
    if (rate && rate->is_number() && std::isfinite(rate->get<double>()) && rate->get<double>() > 0) {
        clip->frameRate = rate->get<float>();
    } else {
        Fault(at + " needs a frame rate above 0; it holds its first frame");
    }
    const JsonValue* frames = json.contains("frames") ? &json["frames"] : nullptr;
    // An empty array counts as no frames, so a returned clip has at least one frame slot, though
    // its sprite may be null.
    if (!frames || !frames->is_array() || frames->empty()) {
        Fault(at + " has no frames; left out");
        return nullptr;
    }
    for (const auto& frame : *frames) {
        // An entry that is not a string becomes an empty name and ends up as a gap, which keeps
        // the later frames at their positions. Without a sheet each frame is a gap.
        const std::string name = frame.is_string() ? frame.get<std::string>() : std::string();
        auto sprite = sheet && !name.empty() ? sheet->Find(name) : nullptr;
        if (!sprite) {
            Fault(at + " misses its frame \"" + name + "\"");
        }
        // Kept as a gap, filled with the default frame once every clip is read.
        clip->frames.push_back(std::move(sprite));
    }
    return clip;
}

} // namespace

BoardGameAvatarData BoardGameAvatarData::Read(std::string_view text, const SheetLoader& sheets,
                                              std::optional<BoardGameAvatarType> only) {
    BoardGameAvatarData data;
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches along with a wrong layout.
    const JsonValue json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("avatars") || !json["avatars"].is_array()) {
        Fault("no list of avatars; every token shows its plain picture");
        return data;
    }
    for (std::size_t i = 0; i < json["avatars"].size(); ++i) {
        const JsonValue& item = json["avatars"][i];
        Entry entry;
        std::string at = "avatars[" + std::to_string(i) + "]";
        if (!item.is_object() || !item.contains("name") || !ReadEnum(item["name"], entry.name, 0, 14)) {
            Fault(at + " names no avatar; left out");
            continue;
        }
        // Tested before the sheet is loaded, so skipped figures cost no load and log no faults
        // about their clips.
        if (only && entry.name != *only) {
            continue;
        }
        at += " (" + Runtime::EnumToString(entry.name) + ")";
        std::shared_ptr<Engine::SpriteSheet> sheet;
        if (item.contains("sheet") && item["sheet"].is_object() && item["sheet"].contains("mName") &&
            item["sheet"]["mName"].is_string()) {
            const auto path = item["sheet"]["mName"].get<std::string>();
            // An empty loader counts as a failed load; the entry is still read, with all its
            // frames as gaps.
            sheet = sheets ? sheets(path) : nullptr;
            if (!sheet) {
                Fault(at + ": the sprite sheet " + path + " cannot be loaded");
            }
        } else {
            Fault(at + " names no sprite sheet");
        }
        const JsonValue* clips = item.contains("animations") ? &item["animations"] : nullptr;
        if (!clips || !clips->is_array()) {
            Fault(at + " has no clips");
        }
        // Kept apart from the entry at first, because the entry holds its clips as const and the
        // gaps still have to be written.
        std::vector<std::shared_ptr<QVAnimationClipData>> read;
        for (std::size_t c = 0; clips && clips->is_array() && c < clips->size(); ++c) {
            if (auto clip = ReadClip((*clips)[c], sheet.get(), at + " clip " + std::to_string(c))) {
                read.push_back(std::move(clip));
            }
        }
        // The first sprite found in the Idle clips, in asset order. Idle frames gap, B, C and Walk
        // frames gap, D become B, B, C and B, D. If no Idle clip has a sprite this stays null and
        // so do the gaps.
        std::shared_ptr<Engine::Sprite> fallback;
        for (const auto& clip : read) {
            if (clip->type != ClipType::Idle) {
                continue;
            }
            const auto found = std::find_if(clip->frames.begin(), clip->frames.end(), [](const auto& f) { return f; });
            if (found != clip->frames.end()) {
                fallback = *found;
                break;
            }
        }
        for (const auto& clip : read) {
            for (auto& frame : clip->frames) {
                if (!frame) {
                    frame = fallback;
                }
            }
            entry.animations.push_back(clip);
        }
        // Added even with no clips, so GetAvatar can find an entry that has nothing to play;
        // BoardGameAvatarArt checks for Idle and Walk itself.
        data.mAvatars.push_back(std::move(entry));
    }
    return data;
}

// The pointer refers into this object's list, so it must not be used after the object is gone or
// replaced.
const BoardGameAvatarData::Entry* BoardGameAvatarData::GetAvatar(BoardGameAvatarType avatar) const {
    for (const auto& entry : mAvatars) {
        if (entry.name == avatar) {
            return &entry;
        }
    }
    return nullptr;
}

std::unique_ptr<QVAnimationSet> BoardGameAvatarData::NewAnimations(BoardGameAvatarType avatar) const {
    auto set = std::make_unique<QVAnimationSet>();
    if (const auto* entry = GetAvatar(avatar)) {
        for (const auto& clip : entry->animations) {
            set->AddClip(clip);
        }
    }
    return set;
}

} // namespace Talvorin
