#pragma once
// Raised by every writer; subscribers run in subscription order. Nothing is built for a signal
// nobody listens to.

#include "engine/core/Delegate.h"
#include "narrative/WriterState.h"

namespace Tessel {

class Writer;
struct TextTagToken;

class WriterSignals {
public:
    // writer, token, token index, token count; raised before the token takes effect.
    static Engine::Event<Writer&, const TextTagToken&, int, int>& OnTextTagToken();
    static Engine::Event<Writer&, WriterState>& OnWriterState();
    static Engine::Event<Writer&>& OnWriterInput();
    static Engine::Event<Writer&>& OnWriterGlyph();
};

} // namespace Tessel
