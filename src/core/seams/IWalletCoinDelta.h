#pragma once
// The wallet's running coin delta, which every recorded analytics event carries and then clears.

namespace Talvorin {

class IWalletCoinDelta {
public:
    virtual ~IWalletCoinDelta() = default;
    virtual void ResetCoinDelta() = 0;
};

} // namespace Talvorin
