#include "engine/render/DisplayBackend.h"

namespace Engine {

namespace {

// Draws nothing and never touches a display or an audio device.
class HeadlessDisplayBackend final : public DisplayBackend {
public:
    DisplayMode Mode() const override { return DisplayMode::Headless; }
    bool Open(const DisplayOptions&) override { return true; }
    void PollEvents(const std::function<void(const PlatformEvent&)>&) override {}
    void Present(const DrawList&) override {}
    bool ReadPixels(ImageData&) override { return false; }
};

} // namespace

std::unique_ptr<DisplayBackend> DisplayBackend::CreateHeadless() { return std::make_unique<HeadlessDisplayBackend>(); }

} // namespace Engine
