/*
 * Owns the blocks and variables of one story flow, starts blocks and steps the running ones each
 * frame. Enabling it or starting the scene queues a start sequence for the matching blocks;
 * messages and direct calls also lead to the one ExecuteBlock that checks whether a block may run.
 * Enabled flowcharts share a static list, which broadcasts and text substitution walk to reach
 * each other's blocks and non-private variables. Variables can be written out to saved records and
 * read back by key.
 */
#include "narrative/Flowchart.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "narrative/FlowchartSignals.h"
#include "narrative/GlobalVariables.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

namespace {

// State common to all flowcharts: the enabled ones, which it does not own, and the hooks called
// around a start.
struct Shared {
    std::vector<Flowchart*> cached;
    Flowchart::StartHooks hooks;
};

Shared& Statics() {
    static Shared shared;
    // Registered once, on the first call. The reset empties the list and the hooks, so that
    // neither pointers nor callbacks outlast it.
    static const Engine::ResetRegistration reset{"Tessel::Flowchart", [] {
                                                     shared.cached.clear();
                                                     shared.hooks = {};
                                                 }};
    return shared;
}

// Bounds values that name each other. If a holds "{$b}" and b holds "{$a}", every round changes
// the text and the loop would never end by itself.
constexpr int kSubstitutionRounds = 5;

} // namespace

// Replaces the whole set of hooks; one left empty in the new set is simply not called.
void Flowchart::SetStartHooks(StartHooks hooks) { Statics().hooks = std::move(hooks); }

// Blocks and variables are not copied. Each block is built with a reference to its own flowchart,
// so they have to be added to the copy anew.
Flowchart::Flowchart(const Flowchart& other)
    : Cloneable(other), mLocalizationId(other.mLocalizationId), mAutoProgress(other.mAutoProgress) {}

// Leaves the shared list here as well as in OnDisable, since a pointer left behind would be used
// by the next broadcast.
Flowchart::~Flowchart() {
    auto& cached = Statics().cached;
    cached.erase(std::remove(cached.begin(), cached.end(), this), cached.end());
}

void Flowchart::OnEnable() {
    auto& cached = Statics().cached;
    // Listed once only, or a broadcast would reach this flowchart twice.
    if (std::find(cached.begin(), cached.end(), this) == cached.end())
        cached.push_back(this);
    for (const auto& block : mBlocks) {
        if (block->Handler() && block->Handler()->GetKind() == EventHandler::Kind::FlowchartEnabled) {
            // The variables are set up before the sequence is queued, so the block finds them
            // ready. This runs once for each block with such a handler.
            if (Statics().hooks.setupVariables)
                Statics().hooks.setupVariables(*this);
            StartRoutine(StartSequence(0, block.get()));
        }
    }
}

void Flowchart::OnDisable() {
    auto& cached = Statics().cached;
    cached.erase(std::remove(cached.begin(), cached.end(), this), cached.end());
}

void Flowchart::Start() {
    for (const auto& block : mBlocks) {
        if (block->Handler() && block->Handler()->GetKind() == EventHandler::Kind::GameStarted) {
            if (Statics().hooks.setupVariables)
                Statics().hooks.setupVariables(*this);
            // Unlike the blocks started on enable, these wait the number of frames their handler
            // asks for.
            StartRoutine(StartSequence(block->Handler()->WaitForFrames(), block.get()));
        }
    }
}

Engine::Routine Flowchart::StartSequence(std::int32_t waitForFrames, Block* block) {
    // A count of 2 waits for the end of two frames; zero or less goes straight on to the start.
    for (std::int32_t i = 0; i < waitForFrames; ++i)
        co_await Engine::EndOfFrame{};
    RunStart(*block);
}

void Flowchart::RunStart(Block& block) {
    FlowchartSignals::OnFlowchartStart().Invoke(*this);
    // When the hook returns true it has taken over the start, and the block is not run from its
    // beginning. The start signal has gone out by then in either case.
    if (mAutoProgress && Statics().hooks.fastForwardAndStart && Statics().hooks.fastForwardAndStart(*this))
        return;
    if (block.Handler())
        block.Handler()->ExecuteBlock();
}

void Flowchart::Update() {
    if (mExecuting.empty())
        return;
    const float dt = Engine::Time::DeltaTime();
    // Blocks started during the step join at the end and are stepped from the next frame on.
    const std::size_t count = mExecuting.size();
    // With two blocks running, one that starts a third leaves count at 2, so the third waits for
    // the next frame. The second test guards against a list that got shorter during a step.
    for (std::size_t i = 0; i < count && i < mExecuting.size(); ++i) {
        if (Block* block = mExecuting[i]; block && block->IsExecuting())
            block->Step(dt);
    }
    // Finished blocks are removed after the loop, so that no index shifts while stepping.
    mExecuting.erase(std::remove_if(mExecuting.begin(), mExecuting.end(),
                                    [](const Block* block) { return !block || !block->IsExecuting(); }),
                     mExecuting.end());
}

void Flowchart::NoteExecuting(Block& block) {
    // A block listed twice would be stepped twice a frame and run through its time at double
    // speed.
    if (std::find(mExecuting.begin(), mExecuting.end(), &block) == mExecuting.end())
        mExecuting.push_back(&block);
}

std::string Flowchart::GetName() const { return gameObject().name(); }

Block& Flowchart::AddBlock(std::int32_t itemId, std::string name) {
    mBlocks.push_back(std::make_unique<Block>(*this, itemId, std::move(name)));
    // The key comes from the block because name has been moved from. Blocks are held by pointer,
    // so the returned reference stays good when the vector grows.
    mBlocksByName.Insert(mBlocks.back()->BlockName(), mBlocks.back().get());
    return *mBlocks.back();
}

Block* Flowchart::FindBlock(std::string_view name) const {
    Block* const* block = mBlocksByName.Find(name);
    return block ? *block : nullptr;
}

Block* Flowchart::FindBlockById(std::int32_t itemId) const {
    for (const auto& block : mBlocks) {
        if (block->ItemId() == itemId)
            return block.get();
    }
    return nullptr;
}

void Flowchart::ExecuteBlock(std::string_view name) {
    Block* block = FindBlock(name);
    if (!block) {
        Engine::Debug::LogError("Block " + std::string(name) + "does not exist");
        return;
    }
    if (!ExecuteBlock(block, 0))
        Engine::Debug::LogWarning("Block " + std::string(name) + "failed to execute");
}

// On each refusal the result is false and onComplete is not called, so a caller waiting for it
// must check the result.
bool Flowchart::ExecuteBlock(Block* block, std::int32_t commandIndex, std::function<void()> onComplete) {
    if (!block) {
        Engine::Debug::LogError("Block must not be null");
        return false;
    }
    if (block->GetFlowchart() != this) {
        Engine::Debug::LogError("Block must belong to the same gameobject as this Flowchart");
        return false;
    }
    // A running block is not restarted; it has to finish or be stopped first.
    if (block->IsExecuting()) {
        Engine::Debug::LogWarning(block->BlockName() + " cannot be called/executed, it is already running.");
        return false;
    }
    block->Execute(commandIndex, std::move(onComplete));
    return true;
}

// True means the block exists, not that it started: one already running is refused with a warning.
bool Flowchart::ExecuteIfHasBlock(std::string_view name) {
    if (!HasBlock(name))
        return false;
    ExecuteBlock(name);
    return true;
}

void Flowchart::StopBlock(std::string_view name) {
    Block* block = FindBlock(name);
    if (!block) {
        Engine::Debug::LogError("Block " + std::string(name) + "does not exist");
        return;
    }
    // Stopping an idle block does nothing and is no error.
    if (block->IsExecuting())
        block->Stop();
}

void Flowchart::StopAllBlocks() {
    for (const auto& block : mBlocks) {
        if (block->IsExecuting())
            block->Stop();
    }
}

bool Flowchart::HasExecutingBlocks() const {
    // Every executing block is in the executing list (it may still hold some that finished).
    return std::any_of(mExecuting.begin(), mExecuting.end(), [](const Block* block) { return block->IsExecuting(); });
}

std::vector<Block*> Flowchart::GetExecutingBlocks() const {
    std::vector<Block*> blocks;
    // Walks the owned blocks, so the result is in the order they were added, not the order they
    // started.
    for (const auto& block : mBlocks) {
        if (block->IsExecuting())
            blocks.push_back(block.get());
    }
    return blocks;
}

void Flowchart::ExecuteBlockAtEndOfFrame(Block& block) {
    // The lambda takes its values as parameters because a coroutine keeps those in its own frame.
    // Captures would live in the lambda object, which is gone before the wait ends.
    StartRoutine([](Flowchart* self, Block* target) -> Engine::Routine {
        co_await Engine::EndOfFrame{};
        self->ExecuteBlock(target, 0);
    }(this, &block));
}

void Flowchart::SendTesselMessage(std::string_view message) {
    for (const auto& block : mBlocks) {
        EventHandler* handler = block->Handler();
        // The message must match exactly, including case. Several blocks may answer the same one,
        // and they are started in the order they were added.
        if (handler && handler->GetKind() == EventHandler::Kind::MessageReceived && handler->Message() == message)
            handler->ExecuteBlock();
    }
}

void Flowchart::BroadcastTesselMessage(std::string_view message) {
    // A copy, since a block started by the message may enable or disable a flowchart and so change
    // the shared list during the loop.
    const std::vector<Flowchart*> flowcharts = Statics().cached;
    for (Flowchart* flowchart : flowcharts)
        flowchart->SendTesselMessage(message);
}

const std::vector<Flowchart*>& Flowchart::CachedFlowcharts() { return Statics().cached; }

Variable& Flowchart::AddVariable(std::string key, VariableScope scope, VariableValue value) {
    mVariables.push_back(std::make_unique<Variable>(std::move(key), scope, std::move(value)));
    mVariablesByKey.Insert(mVariables.back()->Key(), mVariables.back().get());
    return *mVariables.back();
}

Variable* Flowchart::GetVariable(std::string_view key) const {
    Variable* const* variable = mVariablesByKey.Find(key);
    return variable ? *variable : nullptr;
}

namespace {

// Reads only the exact type, with no conversion: an integer variable holding 3 gives the fallback
// when read as a float.
template <class T>
T Read(const Variable* variable, T fallback) {
    if (!variable)
        return fallback;
    if (const T* value = std::get_if<T>(&variable->Value()))
        return *value;
    return fallback;
}

} // namespace

bool Flowchart::GetBooleanVariable(std::string_view key) const { return Read(GetVariable(key), false); }
// This and the other setters leave an unknown key alone; they neither create a variable nor report
// it.
void Flowchart::SetBooleanVariable(std::string_view key, bool value) {
    if (Variable* v = GetVariable(key))
        v->SetValue(value);
}
std::int32_t Flowchart::GetIntegerVariable(std::string_view key) const {
    return Read(GetVariable(key), std::int32_t(0));
}
void Flowchart::SetIntegerVariable(std::string_view key, std::int32_t value) {
    if (Variable* v = GetVariable(key))
        v->SetValue(value);
}
float Flowchart::GetFloatVariable(std::string_view key) const { return Read(GetVariable(key), 0.0f); }
void Flowchart::SetFloatVariable(std::string_view key, float value) {
    if (Variable* v = GetVariable(key))
        v->SetValue(value);
}
std::string Flowchart::GetStringVariable(std::string_view key) const { return Read(GetVariable(key), std::string()); }
void Flowchart::SetStringVariable(std::string_view key, std::string_view value) {
    if (Variable* v = GetVariable(key))
        v->SetValue(std::string(value));
}

// Makes one pass over the text. In "Hi {$name}!" the match is at 3 and the brace at 9, so the key
// is the 4 characters from 5. With the value "Fox" the text becomes "Hi Fox!" and the search goes
// on at 6.
bool Flowchart::ReplacePlaceholders(std::string& buffer, bool privateOnly) const {
    bool changed = false;
    std::size_t at = 0;
    while ((at = buffer.find("{$", at)) != std::string::npos) {
        const std::size_t close = buffer.find_first_of("}\n", at + 2);
        if (close == std::string::npos)
            break;
        // A placeholder may not run over a line end. The search resumes there, so an unclosed one
        // does not swallow a good one on the next line.
        if (buffer[close] == '\n') {
            at = close;
            continue;
        }
        // Points into the buffer, so it must not be used after the replace below.
        const std::string_view key(buffer.data() + at + 2, close - at - 2);
        const Variable* match = nullptr;
        for (const auto& variable : mVariables) {
            // The private pass and the shared pass see separate sets, so private variables stay
            // out of another flowchart's text.
            const bool scopeFits =
                privateOnly ? variable->Scope() == VariableScope::Private : variable->Scope() != VariableScope::Private;
            if (scopeFits && variable->Key() == key) {
                match = variable.get();
                break;
            }
        }
        if (!match) {
            // An unknown key stays in the text as written, where another flowchart may still fill
            // it in.
            at = close + 1;
            continue;
        }
        const std::string value = match->ToText();
        buffer.replace(at, close + 1 - at, value);
        // Skips the inserted value. A placeholder inside it waits for the next round, so one pass
        // cannot go on for ever.
        at += value.size();
        changed = true;
    }
    return changed;
}

std::string Flowchart::SubstituteVariables(std::string_view text) const {
    if (text.find("{$") == std::string_view::npos)
        return std::string(text);
    std::string buffer(text);
    // The private variables of this flowchart come first and so win over a shared one with the
    // same key. Their values may name shared variables, which the rounds below fill in.
    ReplacePlaceholders(buffer, true);
    for (int round = 0; round < kSubstitutionRounds; ++round) {
        bool changed = false;
        // The call stands before the "or" on purpose: the other way round, the first change would
        // keep the remaining flowcharts from being asked in that round.
        for (const Flowchart* flowchart : Statics().cached)
            changed = flowchart->ReplacePlaceholders(buffer, false) || changed;
        if (!changed)
            break;
    }
    return buffer;
}

std::vector<Talvorin::TesselVariable> Flowchart::SaveVariables() const {
    using Kind = Talvorin::TesselVariable::Kind;
    std::vector<Talvorin::TesselVariable> saved;
    saved.reserve(mVariables.size());
    for (const auto& variable : mVariables) {
        Talvorin::TesselVariable v;
        v.key = variable->Key();
        const VariableValue& value = variable->Value();
        // Each std::get relies on the type matching what the value holds, and throws if it does
        // not. With no default case, a compiler can warn about a new type left out here.
        switch (variable->Type()) {
        case VariableType::Boolean:
            v.kind = Kind::Boolean;
            v.boolValue = std::get<bool>(value);
            break;
        case VariableType::Integer:
            v.kind = Kind::Integer;
            v.intValue = std::get<std::int32_t>(value);
            break;
        case VariableType::Float:
            v.kind = Kind::Float;
            v.floatValue = std::get<float>(value);
            break;
        case VariableType::String:
            v.kind = Kind::String;
            v.stringValue = std::get<std::string>(value);
            break;
        // The story record keeps only the four story types; these start afresh on resume.
        case VariableType::Color:
        case VariableType::Vector2:
        case VariableType::Vector3:
        case VariableType::Sprite:
        case VariableType::Texture:
        case VariableType::Material:
        // The key is still recorded, but without a value, and LoadVariable leaves such a variable
        // as it is.
        case VariableType::Object: v.kind = Kind::Other; break;
        }
        saved.push_back(std::move(v));
    }
    return saved;
}

void Flowchart::LoadVariable(const Talvorin::TesselVariable& variable) {
    using Kind = Talvorin::TesselVariable::Kind;
    Variable* target = GetVariable(variable.key);
    // A saved key the flowchart does not have is skipped, so a record may hold more variables than
    // the scene.
    if (!target)
        return;
    switch (variable.kind) {
    case Kind::Boolean: target->SetValue(variable.boolValue); break;
    case Kind::Integer: target->SetValue(variable.intValue); break;
    case Kind::Float: target->SetValue(variable.floatValue); break;
    case Kind::String: target->SetValue(variable.stringValue); break;
    case Kind::Other: break;
    }
}

bool Flowchart::ExecuteFast(std::int32_t commandId) {
    for (const auto& block : mBlocks) {
        for (const auto& command : block->CommandList()) {
            if (command->ItemId() != commandId)
                continue;
            // A command with the right id but no fast form does not end the search. The result is
            // false only if no match could run.
            if (IExecuteFast* fast = command->AsExecuteFast()) {
                fast->ExecuteFast();
                return true;
            }
        }
    }
    return false;
}

// False for an unknown id as well as for a block that is already running.
bool Flowchart::ExecuteBlockById(std::int32_t blockId) {
    Block* block = FindBlockById(blockId);
    return block && ExecuteBlock(block, 0);
}

// Resets commands and variables in place without stopping running blocks; each flag works without
// the other.
void Flowchart::Reset(bool resetCommands, bool resetVariables) {
    if (resetCommands) {
        for (const auto& block : mBlocks) {
            for (const auto& command : block->CommandList())
                command->OnReset();
        }
    }
    if (resetVariables) {
        for (const auto& variable : mVariables)
            variable->OnReset();
    }
}

} // namespace Tessel
