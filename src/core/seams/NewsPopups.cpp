/*
 * Creates the news popups seam on first use, with NullNewsService as its default.
 */
#include "core/seams/NewsPopups.h"

namespace Talvorin {

Seam<INewsPopupsService>& NewsPopups::Service() {
    static auto& seam = Seam<INewsPopupsService>::Create<NullNewsService>("Talvorin.NewsPopups.Service");
    return seam;
}

} // namespace Talvorin
