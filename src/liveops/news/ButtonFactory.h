#pragma once

#include <functional>
#include <memory>

#include "liveops/news/IMireloNewsButton.h"
#include "liveops/news/MireloNewsButtonDTO.h"

namespace Talvorin {

// Gives a news button its behaviour: the store, or an address opened in the browser.
class ButtonFactory {
public:
    using OpenStore = std::function<void()>;
    // No store opener: the press is recorded and nothing opens.
    explicit ButtonFactory(OpenStore openStore = {}) : mOpenStore(std::move(openStore)) {}
    std::unique_ptr<IMireloNewsButton> Create(const MireloNewsButtonDTO& dto) const;

    // Only absolute http(s) addresses are opened.
    static bool IsOpenableUrl(const std::string& url);

private:
    OpenStore mOpenStore;
};

} // namespace Talvorin
