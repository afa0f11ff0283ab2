#pragma once
// The story's flowchart: blocks, variables and the start of a chapter. Lives on the scene's
// flowchart object and steps its executing blocks once a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scenefile/SceneNameTable.h"
#include "narrative/Block.h"
#include "narrative/CommandStore.h"
#include "narrative/Variable.h"
#include "save/IFlowchartVariables.h"
#include "save/IResumableFlowchart.h"

namespace Tessel {

class Flowchart : public Engine::Cloneable<Flowchart>,
                  public Talvorin::IFlowchartVariables,
                  public Talvorin::IResumableFlowchart {
public:
    // What the story layers do when a flowchart starts: prepare its variables (saved values,
    // the player's name and pronouns, the upright flag) and resume a saved chapter. The resume
    // answers whether it started a block.
    struct StartHooks {
        std::function<void(Flowchart&)> setupVariables;
        std::function<bool(Flowchart&)> fastForwardAndStart;
    };
    static void SetStartHooks(StartHooks hooks);

    Flowchart() = default;
    Flowchart(const Flowchart& other);
    ~Flowchart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string GetName() const;
    const std::string& LocalizationId() const { return mLocalizationId; }
    void SetLocalizationId(std::string id) { mLocalizationId = std::move(id); }
    bool AutoProgress() const { return mAutoProgress; }
    void SetAutoProgress(bool on) { mAutoProgress = on; }

    Block& AddBlock(std::int32_t itemId, std::string name);
    void ReserveBlocks(std::size_t count) {
        mBlocks.reserve(count);
        mBlocksByName.Reserve(count);
    }
    const std::vector<std::unique_ptr<Block>>& Blocks() const { return mBlocks; }
    // Where a built scene's commands and their texts are made; outlives the blocks.
    CommandStore& GetCommandStore() { return mCommandStore; }
    Block* FindBlock(std::string_view name) const;
    Block* FindBlockById(std::int32_t itemId) const;
    bool HasBlock(std::string_view name) const { return FindBlock(name) != nullptr; }

    // Logs "Block <name>does not exist" (sic) when missing.
    void ExecuteBlock(std::string_view name);
    bool ExecuteBlock(Block* block, std::int32_t commandIndex = 0, std::function<void()> onComplete = nullptr);
    bool ExecuteIfHasBlock(std::string_view name);
    void StopBlock(std::string_view name);
    void StopAllBlocks();
    bool HasExecutingBlocks() const;
    std::vector<Block*> GetExecutingBlocks() const;
    // Starts the block at the end of this frame (a picked option's target).
    void ExecuteBlockAtEndOfFrame(Block& block);

    void SendTesselMessage(std::string_view message);
    static void BroadcastTesselMessage(std::string_view message);
    // Enabled flowcharts, in the order they were enabled.
    static const std::vector<Flowchart*>& CachedFlowcharts();

    Variable& AddVariable(std::string key, VariableScope scope, VariableValue value);
    const std::vector<std::unique_ptr<Variable>>& Variables() const { return mVariables; }
    Variable* GetVariable(std::string_view key) const;
    bool HasVariable(std::string_view key) const { return GetVariable(key) != nullptr; }
    // By key; a missing key or another type reads the default and a set changes nothing.
    bool GetBooleanVariable(std::string_view key) const;
    void SetBooleanVariable(std::string_view key, bool value);
    std::int32_t GetIntegerVariable(std::string_view key) const;
    void SetIntegerVariable(std::string_view key, std::int32_t value) override;
    float GetFloatVariable(std::string_view key) const;
    void SetFloatVariable(std::string_view key, float value);
    std::string GetStringVariable(std::string_view key) const;
    void SetStringVariable(std::string_view key, std::string_view value) override;

    // "{$key}" placeholders: this flowchart's private variables, then the public and global
    // variables of every enabled flowchart, in rounds while anything changed (at most 5).
    std::string SubstituteVariables(std::string_view text) const;

    // Resets commands and/or variables to their start state.
    void Reset(bool resetCommands, bool resetVariables);

    // The story save's view: variables as saved, replayable commands and blocks by item id.
    std::vector<Talvorin::TesselVariable> SaveVariables() const override;
    void LoadVariable(const Talvorin::TesselVariable& variable) override;
    bool ExecuteFast(std::int32_t commandId) override;
    bool ExecuteBlockById(std::int32_t blockId) override;

    // Block bookkeeping for the frame step.
    void NoteExecuting(Block& block);

private:
    Engine::Routine StartSequence(std::int32_t waitForFrames, Block* block);
    void RunStart(Block& block);
    bool ReplacePlaceholders(std::string& buffer, bool privateOnly) const;

    std::string mLocalizationId;
    bool mAutoProgress = false;
    CommandStore mCommandStore; // before the blocks, so it goes after their commands
    std::vector<std::unique_ptr<Block>> mBlocks;
    Engine::SceneNameTable<Block*> mBlocksByName; // the first block of each name, by its own name
    std::vector<std::unique_ptr<Variable>> mVariables;
    Engine::SceneNameTable<Variable*> mVariablesByKey; // the first of each key, by its own key
    std::vector<Block*> mExecuting;
};

} // namespace Tessel
