#pragma once
// One service a lower layer calls that a layer above it provides. Until the composition root
// installs the real one, the lower layer's own null object answers; Set(nullptr) and the reset
// registry bring that back, so a caller never checks for a missing service.
//
// A seam is never destroyed (services may still reach it while the process exits):
//
//   Seam<IWalletOverlay>& SaveServices::Overlay() {
//       static auto& seam = Seam<IWalletOverlay>::Create<NoOverlay>("Talvorin.SaveServices.Overlay");
//       return seam;
//   }
//   SaveServices::Overlay()->ShowFeedbackText(...);

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

template <class Interface>
class Seam {
public:
    using Factory = std::function<std::shared_ptr<Interface>()>;

    template <class NullObject>
    static Seam& Create(const std::string& name) {
        return *new Seam(name, [] { return std::make_shared<NullObject>(); });
    }

    Seam(const std::string& name, Factory makeDefault)
        : mMakeDefault(std::move(makeDefault)), mCurrent(mMakeDefault()) {
        Engine::ResetRegistry::Register(name, [this] { Set(nullptr); });
    }
    ~Seam() = delete;
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    Interface& Get() const { return *mCurrent; }
    Interface* operator->() const { return mCurrent.get(); }
    Interface& operator*() const { return *mCurrent; }

    // None restores the null object.
    void Set(std::shared_ptr<Interface> service) {
        auto previous = std::move(mCurrent); // dies last: its destructor may reach this seam
        mInstalled = service != nullptr;
        mCurrent = mInstalled ? std::move(service) : mMakeDefault();
    }
    // A service its owner keeps alive for as long as it stays installed.
    void SetBorrowed(Interface& service) { Set(std::shared_ptr<Interface>(std::shared_ptr<void>(), &service)); }
    // Restores the null object only while `service` is the one installed, so a late
    // uninstall cannot remove its successor.
    void Unset(const Interface& service) {
        if (mCurrent.get() == &service)
            Set(nullptr);
    }

    bool IsInstalled() const { return mInstalled; }

private:
    Factory mMakeDefault;
    std::shared_ptr<Interface> mCurrent;
    bool mInstalled = false;
};

} // namespace Talvorin
