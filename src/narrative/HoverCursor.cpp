#include "narrative/HoverCursor.h"

namespace Tessel {

namespace {

class NoHoverCursor final : public IHoverCursor {
public:
    void SetHoverCursor(const std::string&) override {}
};

} // namespace

Talvorin::Seam<IHoverCursor>& HoverCursor::Service() {
    static auto& seam = Talvorin::Seam<IHoverCursor>::Create<NoHoverCursor>("Tessel.HoverCursor");
    return seam;
}

} // namespace Tessel
