// A screenshot run of the built game: the main menu drawn over its background, and the
// session record written on the way out.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/io/AssetBundle.h"
#include "engine/io/ImageData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

Engine::ImageData ReadPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = Engine::ImageData::DecodePng(bytes);
    return decoded ? std::move(*decoded) : Engine::ImageData{};
}

// The main menu's background as the "core" bundle ships it.
Engine::ImageData ShippedBackground() {
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    fs::path bundles = fs::path(binary ? binary : ".") / "content-out" / "bundles";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(bundles, ec)) {
        if (entry.path().filename().string().rfind("core_", 0) != 0)
            continue;
        auto bundle = Engine::AssetBundle::LoadFromFile(entry.path().string());
        if (!bundle)
            continue;
        auto image = (*bundle)->LoadImage("Assets/Art/Backgrounds/MainMenu_Background.png");
        if (image)
            return std::move(*image);
    }
    return {};
}

struct Rgb {
    int r, g, b;
};

// At a fraction of the width and height (from the top), so both images compare alike.
Rgb At(const Engine::ImageData& image, float fx, float fy) {
    int x = std::min(image.width - 1, static_cast<int>(fx * image.width));
    int y = std::min(image.height - 1, static_cast<int>(fy * image.height));
    const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(ScreenshotRunTest, TheMainMenuIsDrawnWithItsHeaderAndNavBarOverTheBackground) {
    Testing::HeadlessApp app;
    fs::path data = fs::path(app.DataPath()) / "game";
    fs::create_directories(data);
    fs::path shot = fs::path(app.DataPath()) / "menu.png";

    // Before the sample news is out: no popup over the menu.
    auto [code, output] = E2e::RunGame("--screenshot " + shot.string() + " --frames 600 --clock 2024-03-01T17:00:00Z" +
                                       " --data " + data.string() + E2e::AsGuest(data.string()));
    ASSERT_EQ(code, 0) << output;
    EXPECT_TRUE(fs::exists(data / "MireloSessionSave.bin")) << output;

    Engine::ImageData menu = ReadPng(shot);
    ASSERT_GT(menu.width, 0) << output;
    ASSERT_LT(menu.width, menu.height); // portrait
    Engine::ImageData background = ShippedBackground();
    ASSERT_GT(background.width, 0);

    struct Probe {
        const char* what;
        float fx, fy;
        bool covered; // something of the menu lies over the background there
    };
    const Probe probes[] = {
        {"header band, between the wallet boxes", 0.5f, 0.012f, true},
        {"header band, left of the back button", 0.01f, 0.05f, true},
        {"nav bar, the Story tab's heart", 0.176f, 0.93f, true},
        {"nav bar, the Dailies tab", 0.5f, 0.9f, true},
        {"open background below the tab's card", 0.5f, 0.6f, false},
    };
    for (const auto& probe : probes) {
        int distance = Distance(At(menu, probe.fx, probe.fy), At(background, probe.fx, probe.fy));
        if (probe.covered)
            EXPECT_GT(distance, 24) << probe.what;
        else
            EXPECT_LT(distance, 24) << probe.what;
    }
}

} // namespace
