#pragma once
// A multicast delegate: handlers run in subscription order; subscribing or unsubscribing
// while it is being invoked is safe (a handler added meanwhile first runs on the next
// invoke, one removed meanwhile does not run again). Main thread only.
//
//   Engine::Event<int> changed;
//   auto token = changed.Subscribe([](int v) { ... });
//   changed.Invoke(3);
//   changed.Unsubscribe(token);     // or: Engine::Subscription s = changed.Listen(...); s.Dispose();

#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Delegate() = default;
    // Copying an event would split its subscribers; a copy starts empty (components with
    // event members stay copyable for cloning, and clones subscribe for themselves).
    Delegate(const Delegate&) {}
    Delegate& operator=(const Delegate&) { return *this; }
    Delegate(Delegate&&) noexcept = default;
    Delegate& operator=(Delegate&&) noexcept = default;

    Token Subscribe(Handler handler) {
        if (!handler) {
            return 0;
        }
        auto& c = GetCore();
        Token t = ++c.nextToken;
        c.slots.push_back({t, std::make_shared<Handler>(std::move(handler))});
        return t;
    }
    void Unsubscribe(Token token) {
        if (mCore && token != 0) {
            mCore->Remove(token);
        }
    }
    // The same as Subscribe, as a disposable (safe to dispose after the event is gone).
    Subscription Listen(Handler handler) {
        Token t = Subscribe(std::move(handler));
        if (t == 0) {
            return {};
        }
        std::weak_ptr<Core> weak = mCore;
        return Subscription([weak, t] {
            if (auto core = weak.lock()) {
                core->Remove(t);
            }
        });
    }
    void Clear() {
        if (mCore) {
            mCore->Clear();
        }
    }
    std::size_t Count() const { return mCore ? mCore->Live() : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        if (!mCore || mCore->slots.empty()) {
            return;
        }
        auto core = mCore; // a handler may destroy the owner of this event
        ++core->depth;
        const std::size_t n = core->slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (core->slots[i].token != 0) {
                auto h = core->slots[i].handler; // the slot may be removed or moved while it runs
                (*h)(args...);
            }
        }
        if (--core->depth == 0 && core->dirty) {
            core->Compact();
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    struct Core {
        std::vector<Slot> slots;
        Token nextToken = 0;
        int depth = 0;
        bool dirty = false;
        void Remove(Token t) {
            for (auto& s : slots) {
                if (s.token == t) {
                    s.token = 0;
                    if (depth > 0) {
                        dirty = true;
                    } else {
                        Compact();
                    }
                    return;
                }
            }
        }
        void Clear() {
            for (auto& s : slots) {
                s.token = 0;
            }
            if (depth > 0) {
                dirty = true;
            } else {
                slots.clear();
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.token == 0; });
            dirty = false;
        }
        std::size_t Live() const {
            std::size_t n = 0;
            for (auto& s : slots) {
                n += s.token != 0 ? 1 : 0;
            }
            return n;
        }
    };
    Core& GetCore() {
        if (!mCore) {
            mCore = std::make_shared<Core>();
        }
        return *mCore;
    }
    std::shared_ptr<Core> mCore;
};

template <class... Args>
using Event = Delegate<void(Args...)>;

} // namespace Engine
