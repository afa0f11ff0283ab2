/*
 * Holds the push token and the handlers waiting for it, and brings them together in either order:
 * a new token goes to the handlers already attached, and a new handler gets a token already known.
 * Handlers run synchronously on the caller's thread.
 */
#include "sdk/firebase/FirebaseMessaging.h"

#include <vector>

#include "engine/core/ResetRegistry.h"

namespace Firebase {
namespace {

struct State {
    std::optional<std::string> token;
    std::vector<FirebaseMessaging::TokenHandler> handlers;
};

State& Held() {
    static State* state = [] {
        auto* s = new State();
        // Only the handlers are dropped; the token survives a reset and reaches those attached
        // afterwards.
        Engine::ResetRegistry::Register("Firebase.FirebaseMessaging", [s] { s->handlers.clear(); });
        return s;
    }();
    return *state;
}

} // namespace

void FirebaseMessaging::SetToken(std::optional<std::string> token) {
    auto& state = Held();
    state.token = std::move(token);
    if (!state.token)
        return;
    // Iterates over a copy, since a handler may add or clear handlers and so invalidate the
    // vector's iterators.
    const auto handlers = state.handlers;
    for (const auto& handler : handlers)
        handler(*state.token);
}

void FirebaseMessaging::AddTokenReceived(TokenHandler handler) {
    auto& state = Held();
    state.handlers.push_back(handler);
    if (state.token)
        handler(*state.token);
}

void FirebaseMessaging::ClearHandlers() { Held().handlers.clear(); }

} // namespace Firebase
