/*
 * Holds the server clock seam, with a fixed stand-by clock as its default.
 */
#include "core/seams/ServerTimeSource.h"

namespace Talvorin {
namespace {

class NoServerClock final : public IServerClock {
public:
    // Never advances, so the difference between two reads is zero.
    Runtime::DateTime GetCurrentServerTime() override { return Runtime::DateTime::MinValue; }
};

} // namespace

Seam<IServerClock>& ServerTimeSource::Clock() {
    static auto& seam = Seam<IServerClock>::Create<NoServerClock>("Talvorin.ServerTimeSource");
    return seam;
}

} // namespace Talvorin
