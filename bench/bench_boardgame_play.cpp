// The board game's play page: one headless frame (tweens, the engine's step; with and without
// the canvas's layout) while the five tokens walk the sample board, at most 0.3 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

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
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "tests/harness/HeadlessApp.h"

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
// would need.
template <bool Layout>
void BM_PlayPageFrameFiveTokensWalking(benchmark::State& state) {
    Testing::HeadlessApp app(Testing::HeadlessApp::Options{});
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
    for (auto _ : state) {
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
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, false)
    ->Name("BM_PlayPageFrameFiveTokensWalking")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PlayPageFrameFiveTokensWalking, true)
    ->Name("BM_PlayPageFrameFiveTokensWalkingWithLayout")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
