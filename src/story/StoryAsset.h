#pragma once
// Reading the story screens' authored assets: a text that does not read is logged and yields
// nothing; the shipped asset is read from the bundles at first use after they hold it, and a
// missing one is logged once and answered with the fallback.

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"

namespace Talvorin {

template <class T>
class StoryAsset {
public:
    static std::optional<T> FromJson(std::string_view text, std::string_view what) {
        try {
            auto data = Serializer::Deserialize<T>(text);
            if (!data)
                Logger::LogError("The " + std::string(what) + " could not be read");
            return data;
        } catch (const JsonParseError& e) {
            Logger::LogError("The " + std::string(what) + " is not JSON: " + e.what());
            return std::nullopt;
        }
    }

    static const T& Shipped(const char* path, std::string_view what, T (*fallback)()) {
        State& s = S();
        if (s.value)
            return *s.value;
        if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(path)) {
            s.value = FromJson(asset->text, what);
            if (!s.value)
                s.value = fallback();
            return *s.value;
        }
        // The bundles may not be installed yet: asked again next time.
        if (!s.loggedMissing)
            Logger::LogError("The " + std::string(what) + " is missing: " + path);
        s.loggedMissing = true;
        s.fallback = fallback();
        return s.fallback;
    }

    // Tests and benchmarks set the asset directly.
    static void Set(T value) { S().value = std::move(value); }

private:
    struct State {
        std::optional<T> value;
        T fallback{};
        bool loggedMissing = false;
    };
    static State& S() {
        static State state;
        static const Engine::ResetRegistration reset{std::string("Talvorin.StoryAsset.") + typeid(T).name(),
                                                     [] { state = State(); }};
        return state;
    }
};

} // namespace Talvorin
