#pragma once
// Where a built scene's commands and their texts live: packed into large chunks, one allocation
// for hundreds of commands instead of one per command and one per long text, the texts views
// of the scene file's text when the store keeps that. The flowchart holds its store past its
// blocks; the store frees only memory, CommandDelete runs a command's destructor when its
// block lets it go.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scenefile/SceneStore.h"
#include "narrative/Command.h"

namespace Tessel {

class CommandStore {
public:
    CommandStore() = default;
    CommandStore(const CommandStore&) = delete;
    CommandStore& operator=(const CommandStore&) = delete;

    template <class C>
    std::unique_ptr<C, CommandDelete> Make() {
        static_assert(alignof(C) <= alignof(std::max_align_t));
        C* command = new (mMemory.Allocate(sizeof(C), alignof(C))) C();
        static_cast<Command*>(command)->mPooled = true;
        return std::unique_ptr<C, CommandDelete>(command);
    }

    // Texts that lie in `text` are kept as views of it from now on, not copied.
    void Borrow(std::shared_ptr<const std::string> text) { mBorrowed = std::move(text); }

    // `text`, or a copy of it, that lives as long as the store.
    std::string_view Keep(std::string_view text) {
        const std::less<const char*> before;
        if (mBorrowed && !before(text.data(), mBorrowed->data()) &&
            !before(mBorrowed->data() + mBorrowed->size(), text.data() + text.size()))
            return text;
        return mMemory.Keep(text);
    }
    // A copy of a plain value a command points at, living as long as the store.
    template <class T>
    const T* KeepValue(const T& value) {
        static_assert(std::is_trivially_destructible_v<T>);
        return new (mMemory.Allocate(sizeof(T), alignof(T))) T(value);
    }

private:
    Engine::SceneStore mMemory;
    std::shared_ptr<const std::string> mBorrowed;
};

} // namespace Tessel
