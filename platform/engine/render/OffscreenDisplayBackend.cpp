/*
 * Draws frames into a memory surface with SDL's software renderer, so that their pixels can be
 * read back. Open makes the surface, the renderer on it and the canvas renderer on that; Present
 * letterboxes a list into the surface, and ReadPixels copies the surface out as tightly packed
 * rows. Close takes the three down in reverse order and may be called repeatedly.
 */
#include "engine/core/Log.h"
#include "engine/io/ImageData.h"
#include "engine/render/DisplayBackend.h"
#include "engine/render/SdlCanvasRenderer.h"
#include "engine/ui/DrawList.h"

#include <cstring>

namespace Engine {

namespace {

// SDL's software renderer drawing into a memory surface: no video driver, no
// display, the same drawing code as the window.
class OffscreenDisplayBackend final : public DisplayBackend {
public:
    ~OffscreenDisplayBackend() override { Close(); }
    DisplayMode Mode() const override { return DisplayMode::Offscreen; }

    bool Open(const DisplayOptions& options) override {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ABGR8888);
        mRenderer = mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr;
        if (!mRenderer) {
            Debug::LogError(std::string("Offscreen renderer failed: ") + SDL_GetError());
            // Frees the surface when it was made but its renderer was not.
            Close();
            return false;
        }
        // The surface keeps its pixels between frames, so drawing the changed places is enough
        // unless redrawWhole is set.
        mCanvas = std::make_unique<SdlCanvasRenderer>(mRenderer, !options.redrawWhole, mSurface);
        return true;
    }

    void Close() override {
        // The canvas renderer destroys textures that belong to mRenderer, and mRenderer draws into
        // mSurface, so this order matters.
        mCanvas.reset();
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mSurface)
            SDL_FreeSurface(mSurface);
        mRenderer = nullptr;
        mSurface = nullptr;
    }

    void PollEvents(const std::function<void(const PlatformEvent&)>&) override {}

    void Present(const DrawList& list) override {
        if (!mCanvas)
            return;
        Letterbox box = Letterbox::Fit(mSurface->w, mSurface->h, list.canvasWidth, list.canvasHeight);
        mCanvas->Draw(list, Viewport{box.x, box.y, box.width, box.height});
        SDL_RenderPresent(mRenderer);
    }

    bool ReadPixels(ImageData& out) override {
        if (!mSurface)
            return false;
        out.width = mSurface->w;
        out.height = mSurface->h;
        out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
        SDL_LockSurface(mSurface);
        // Row by row, since the surface's pitch may be longer than width * 4 bytes.
        for (int row = 0; row < out.height; ++row)
            std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) * 4,
                        static_cast<const std::uint8_t*>(mSurface->pixels) + row * mSurface->pitch,
                        static_cast<std::size_t>(out.width) * 4);
        SDL_UnlockSurface(mSurface);
        return true;
    }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlCanvasRenderer> mCanvas;
};

} // namespace

std::unique_ptr<DisplayBackend> DisplayBackend::CreateOffscreen() {
    return std::make_unique<OffscreenDisplayBackend>();
}

} // namespace Engine
