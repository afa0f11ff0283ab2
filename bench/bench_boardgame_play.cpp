// The board game's play page: one headless frame (tweens, the engine's step; with and without
// the canvas's layout) while the five tokens walk the sample board, at most 0.3 ms; and the
// same frame drawn with the shipped art by the offscreen renderer, p99 at most 6 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/QVPlayerToken.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Templates.h"
#include "engine/render/Display.h"
#include "engine/render/DisplayBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace Talvorin;

std::string ReadContent(const char* name) {
    std::ifstream in(std::string(MIRELO_SOURCE_DIR) + "/content/bundles/core/Assets/Content/BoardGame/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each iteration is one frame; a token that has arrived walks on to a neighbour and back.
// `Layout`: the canvas is laid out and its meshes rebuilt each frame as well, as a drawn frame
// would need. `Drawn`: the shipped bundles give the art, and each frame is built into a draw
// list and rendered offscreen at 540 x 960, as a screenshot run draws.
template <bool Layout, bool Drawn = false, bool Whole = false>
void BM_PlayPageFrameFiveTokensWalking(benchmark::State& state) {
    Testing::HeadlessApp app(Testing::HeadlessApp::Options{});
    if (Drawn) {
        setenv("MIRELO_BINARY_DIR", MIRELO_BINARY_DIR, 0);
        if (Testing::LoadShippedContent().empty()) {
            state.SkipWithError("no shipped bundles built");
            return;
        }
    }
    BoardGamePlayView::Content content;
    BoardGameAssetReader::ReadBoardText(ReadContent("SampleBoard.json"), content.board);
    BoardGameAssetReader::ReadRulesText(ReadContent("SampleRules.json"), content.rules);
    BoardGameTemplates::RegisterAll();
    BoardGamePlayView::SetFixedSeed(1);
    auto* root = Engine::GameObject::Create("Screen");
    UITemplateKit::Rect(*root);
    root->AddComponent<Engine::Canvas>();
    auto* view = Engine::Templates::Instantiate(BoardGameView::kTemplatePath, root)->GetComponent<BoardGameView>();
    view->Initialize();
    auto* page = static_cast<BoardGamePlayView*>(view->gameView.Get());
    page->UseContent(content);
    view->SetView(BoardGameView::BoardGameSubView::Game);
    auto* game = page->Game();
    if (!game) {
        state.SkipWithError("the sample game did not start");
        return;
    }
    std::vector<QVPlayerToken*> tokens;
    for (auto& player : game->players) {
        tokens.push_back(page->GetPlayerToken(player->id));
    }
    std::unique_ptr<Engine::DisplayBackend> backend;
    if (Drawn) {
        backend = Engine::DisplayBackend::CreateOffscreen();
        Engine::DisplayOptions options;
        options.mode = Engine::DisplayMode::Offscreen;
        options.redrawWhole = Whole;
        if (!backend->Open(options)) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
    }
    Engine::DrawList list;
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (auto* token : tokens) {
            if (!Engine::Tweens::IsTweening(&token->gameObject())) {
                auto* from = token->Player()->location;
                auto* to = from->neighbors.front();
                page->MoveTokenOnPath(*token, {from, to, from}, 1.5f);
            }
        }
        app.StepFrames(1);
        if (Layout) {
            Engine::Canvas::ForceUpdateCanvases();
        }
        if (Drawn) {
            Engine::Display::BuildFrame(list);
            backend->Present(list);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (Drawn && !frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
        state.counters["vertices"] = static_cast<double>(list.VertexCount());
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, false)
    ->Name("BM_PlayPageFrameFiveTokensWalking")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, true)
    ->Name("BM_PlayPageFrameFiveTokensWalkingWithLayout")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, true, true)
    ->Name("BM_PlayPageRenderedFrameFiveTokensWalking")
    ->Unit(benchmark::kMillisecond);
// What a window pays: it keeps no pixels between frames, so every frame is drawn whole.
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, true, true, true)
    ->Name("BM_PlayPageRenderedWholeFrameFiveTokensWalking")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
