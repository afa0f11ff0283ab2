#pragma once
// Shared stateless helpers. A namespace rather than a class, so that the layers above can add
// their own Utils members (story set-up, save-version upgrades) in their own headers.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

namespace Engine {
class Camera;
class Canvas;
class Component;
class Image;
struct Vector2;
} // namespace Engine

namespace Talvorin::Utils {

inline constexpr std::uint32_t kFNV1_32Prime = 0x01000193u;
inline constexpr std::uint32_t kFNV1_32Seed = 0x811C9DC5u;

// URL escapes, applied in this order after "%" itself.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 22> urlCharCode{{
    {"\n", "%0A"}, {" ", "%20"}, {"!", "%21"}, {"[", "%5B"}, {"]", "%5D"}, {":", "%3A"}, {"{", "%7B"}, {"}", "%7D"},
    {"\"", "%22"}, {"'", "%27"}, {"(", "%28"}, {")", "%29"}, {"<", "%3C"}, {">", "%3E"}, {"#", "%23"}, {"|", "%7C"},
    {"$", "%24"},  {"?", "%3F"}, {"@", "%40"}, {"`", "%60"}, {"~", "%7E"}, {",", "%2C"},
}};

// FNV-1a over the UTF-16 code units of the text (given as UTF-8); never allocates.
std::uint32_t FNV1Hash32(std::string_view text);
std::uint32_t FNV1Hash32(std::u16string_view text);

Runtime::DateTime GetUtcNow();
Runtime::DateTime GetLocalNow();
Runtime::DateTime GetLocalToday();
// Whole seconds, no zone marker.
Runtime::DateTime TruncateMilliseconds(const Runtime::DateTime& value);
// "1d 0h 0m 5s", "3h 2m 1s", "2m 0s", "59s".
std::string PlainPrint(Runtime::TimeSpan duration);

// "1.23" gives 123; raises Runtime-style format errors (std::invalid_argument) for non-digits.
std::int32_t IntApplicationVersion(std::string_view version);
std::string StrApplicationVersion(std::int32_t version);
bool ValidateApplicationVersionString(std::string_view version);

std::string ConvertToURLString(std::string_view text);
// Joins with "/"; an absolute part restarts the path, empty parts are skipped.
std::string CombinePaths(const std::vector<std::string>& parts);

// 1 minus the distance, clamped to 0..1.
float GetNormalizedProximity(float target, float position);

void TL_SetImageAlpha(Engine::Image& image, float alpha);
float TL_GetImageAlpha(const Engine::Image& image);
Engine::Vector2 FirstOrDefault(const std::vector<Engine::Vector2>& points);
Engine::Vector2 LastOrDefault(const std::vector<Engine::Vector2>& points);
// The outermost canvas among the element's object and its ancestors, or none.
Engine::Canvas* GetRectTransformCanvas(const Engine::Component& element);
// The world camera of that canvas. Canvases here draw only as screen overlays, which have
// none: callers convert with the overlay rule.
Engine::Camera* GetRectTransformCamera(const Engine::Component& element);

// Empties a folder and tells the player in an OK dialog (the message key, or
// "utils.deletefiles.nofiles" when there was nothing to delete). The dialog comes from the UI
// layer through SetOkDialog; without one nothing is shown.
void DeleteAllFilesInDirectory(const std::string& path, const std::optional<std::string>& messageKey);
using OkDialog = std::function<void(const std::string& descriptionKey)>;
void SetOkDialog(OkDialog dialog);

// Every choice of k elements, keeping the sequence's order.
template <class T>
std::vector<std::vector<T>> Combinations(const std::vector<T>& items, int k);

// Each index swaps with a draw over the whole list (not only the rest), with the shared generator.
template <class List>
void Shuffle(List& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        int j = Engine::Random::Range(0, n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

namespace Detail {
template <class T>
void CombinationsFrom(const std::vector<T>& items, std::size_t start, int k, std::vector<T>& current,
                      std::vector<std::vector<T>>& out) {
    if (k == 0) {
        out.push_back(current);
        return;
    }
    for (std::size_t i = start; i < items.size(); ++i) {
        current.push_back(items[i]);
        CombinationsFrom(items, i + 1, k - 1, current, out);
        current.pop_back();
    }
}
} // namespace Detail

template <class T>
std::vector<std::vector<T>> Combinations(const std::vector<T>& items, int k) {
    std::vector<std::vector<T>> out;
    if (k < 0) {
        return out;
    }
    std::vector<T> current;
    Detail::CombinationsFrom(items, 0, k, current, out);
    return out;
}

} // namespace Talvorin::Utils
