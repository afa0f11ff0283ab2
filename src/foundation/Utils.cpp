/*
 * Implements the shared helpers for hashing, time, version texts, URLs, paths, images and
 * canvases, which work on their arguments or the clock. The one piece of state is the OK dialog
 * callback: the UI layer installs it, the folder clean-up calls it and the reset registry empties
 * it. Text hashing and the version shape check count UTF-16 units rather than bytes, so both go
 * through the same UTF-8 walker.
 */
#include "foundation/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "extensions/Utf16Units.h"
#include "foundation/Logger.h"
#include "runtime/Ascii.h"

namespace Talvorin::Utils {
using Jyr::Plugins::ForEachUtf16Unit;

namespace {

// The search resumes after the inserted text; otherwise replacing "%" with "%25" would find its
// own output and never end. The searched text must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

OkDialog& OkDialogSlot() {
    static OkDialog dialog;
    return dialog;
}

const Engine::ResetRegistration kReset{"Talvorin.Utils.OkDialog", [] { OkDialogSlot() = nullptr; }};

// Without an installed dialog the message is dropped silently.
void ShowOk(const std::string& key) {
    if (OkDialogSlot()) {
        OkDialogSlot()(key);
    }
}

} // namespace

// Each unit is mixed in whole, not as two bytes, and the multiplication wraps at 32 bits. Plain
// ASCII therefore gives the same value as a bytewise FNV-1a. The loop must stay in step with the
// UTF-16 overload, so that a well-formed text hashes alike in either encoding.
std::uint32_t FNV1Hash32(std::string_view text) {
    std::uint32_t hash = kFNV1_32Seed;
    ForEachUtf16Unit(text, [&hash](char16_t unit) {
        hash ^= static_cast<std::uint32_t>(unit);
        hash *= kFNV1_32Prime;
    });
    return hash;
}

std::uint32_t FNV1Hash32(std::u16string_view text) {
    std::uint32_t hash = kFNV1_32Seed;
    for (char16_t unit : text) {
        hash ^= static_cast<std::uint32_t>(unit);
        hash *= kFNV1_32Prime;
    }
    return hash;
}

Runtime::DateTime GetUtcNow() { return Runtime::DateTime::UtcNow(); }
Runtime::DateTime GetLocalNow() { return Runtime::DateTime::Now(); }
Runtime::DateTime GetLocalToday() { return Runtime::DateTime::Today(); }

Runtime::DateTime TruncateMilliseconds(const Runtime::DateTime& value) {
    return Runtime::DateTime(value.Year(), value.Month(), value.Day(), value.Hour(), value.Minute(), value.Second());
}

// The largest non-zero unit picks the form, and the smaller ones are then printed even when zero.
// Comparing with zero instead of testing for a positive value lets a negative part select its form
// as well.
std::string PlainPrint(Runtime::TimeSpan duration) {
    auto s = [](int v) { return std::to_string(v); };
    if (duration.Days() != 0) {
        return s(duration.Days()) + "d " + s(duration.Hours()) + "h " + s(duration.Minutes()) + "m " +
               s(duration.Seconds()) + "s";
    }
    if (duration.Hours() != 0) {
        return s(duration.Hours()) + "h " + s(duration.Minutes()) + "m " + s(duration.Seconds()) + "s";
    }
    if (duration.Minutes() != 0) {
        return s(duration.Minutes()) + "m " + s(duration.Seconds()) + "s";
    }
    return s(duration.Seconds()) + "s";
}

// Dots are dropped wherever they stand, so "1.23" and "12.3" both give 123. Surrounding blanks and
// one leading plus are removed by hand because from_chars accepts neither.
std::int32_t IntApplicationVersion(std::string_view version) {
    std::string digits;
    digits.reserve(version.size());
    for (char c : version) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    std::string_view rest = Runtime::Ascii::Trim(digits);
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
    }
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Parsing stops at the first non-digit, so "12a" fails on the end position. An overlong number
    // is still consumed to its last digit, which is why a purely numeric text gets past this test
    // and reaches the range error below.
    if (rest.empty() || ec == std::errc::invalid_argument || end != rest.data() + rest.size()) {
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(version));
    }
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("Value was either too large or too small for an Int32: " + std::string(version));
    }
    return value;
}

// Puts the dot after the first character: 123 becomes "1.23". It reverses IntApplicationVersion
// only for a major part of one digit.
std::string StrApplicationVersion(std::int32_t version) {
    std::string text = std::to_string(version);
    text.insert(1, ".");
    return text;
}

// Checks the shape alone: four UTF-16 units with a dot as the second. Whether the others are
// digits shows only when IntApplicationVersion parses them.
bool ValidateApplicationVersionString(std::string_view version) {
    std::size_t count = 0;
    bool pointSecond = false;
    ForEachUtf16Unit(version, [&](char16_t unit) {
        pointSecond = count == 1 ? unit == u'.' : pointSecond;
        ++count;
    });
    return count == 4 && pointSecond;
}

std::string ConvertToURLString(std::string_view text) {
    std::string out(text);
    // Has to run before the table: done later, it would turn the "%20" made from a space into
    // "%2520".
    ReplaceAll(out, "%", "%25");
    for (const auto& [from, to] : urlCharCode) {
        ReplaceAll(out, from, to);
    }
    return out;
}

std::string CombinePaths(const std::vector<std::string>& parts) {
    std::string path;
    for (const auto& part : parts) {
        if (part.empty()) {
            continue;
        }
        if (part.front() == '/' || path.empty()) {
            path = part;
        } else {
            // Adds a separator only where the path lacks one: "a/", "b" and "c" give "a/b/c".
            if (path.back() != '/') {
                path.push_back('/');
            }
            path += part;
        }
    }
    return path;
}

float GetNormalizedProximity(float target, float position) {
    return std::clamp(1.0f - std::fabs(target - position), 0.0f, 1.0f);
}

void TL_SetImageAlpha(Engine::Image& image, float alpha) {
    // The change is made on a copy, so red, green and blue stay as they are and the image gets the
    // new alpha only through SetColor.
    Engine::Color colour = image.color();
    colour.a = alpha;
    image.SetColor(colour);
}

float TL_GetImageAlpha(const Engine::Image& image) { return image.color().a; }

Engine::Vector2 FirstOrDefault(const std::vector<Engine::Vector2>& points) {
    return points.empty() ? Engine::Vector2{0.0f, 0.0f} : points.front();
}

Engine::Vector2 LastOrDefault(const std::vector<Engine::Vector2>& points) {
    return points.empty() ? Engine::Vector2{0.0f, 0.0f} : points.back();
}

// Starts at the element's own object and climbs to the root. Each canvas found replaces the one
// before, so the last hit is the outermost.
Engine::Canvas* GetRectTransformCanvas(const Engine::Component& element) {
    Engine::Canvas* outermost = nullptr;
    for (Engine::GameObject* o = &element.gameObject(); o != nullptr; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Engine::Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

Engine::Camera* GetRectTransformCamera(const Engine::Component& element) {
    (void)GetRectTransformCanvas(element);
    return nullptr;
}

void DeleteAllFilesInDirectory(const std::string& path, const std::optional<std::string>& messageKey) {
    namespace fs = std::filesystem;
    try {
        if (!fs::is_directory(path)) {
            Logger::LogError("DeleteAllImagesInDirectory() - Cannot find path: " + path);
            return;
        }
        // Looks only at regular files directly inside the folder. One that holds nothing but
        // subfolders counts as having nothing to delete and is left untouched.
        bool anyFile = false;
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                anyFile = true;
                break;
            }
        }
        if (!anyFile) {
            ShowOk("utils.deletefiles.nofiles");
            return;
        }
        // Deletes the folder with its subfolders, then creates it again empty. If either step
        // throws, the exception is logged and no dialog appears.
        fs::remove_all(path);
        fs::create_directories(path);
        if (messageKey) {
            ShowOk(*messageKey);
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

void SetOkDialog(OkDialog dialog) { OkDialogSlot() = std::move(dialog); }

} // namespace Talvorin::Utils
