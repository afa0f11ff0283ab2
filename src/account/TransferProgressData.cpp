#include "account/TransferProgressData.h"

namespace Talvorin {

std::int32_t TransferProgressData::GetUprightReverseValue() const {
    std::int32_t sum = 0;
    for (const auto& [id, tally] : uprightreverse)
        sum += tally;
    return sum;
}

} // namespace Talvorin
