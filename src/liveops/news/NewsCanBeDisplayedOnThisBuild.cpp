/*
 * Gates a news item on exact equality with the asset bundle manifest's build number, so items for
 * newer builds fail too.
 */
#include "liveops/news/NewsCanBeDisplayedOnThisBuild.h"

#include "core/bundles/AssetBundleMan.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

bool NewsCanBeDisplayedOnThisBuild::IsMet(const MireloNewsItem& newsItem) {
    return newsItem.Build <= 0 || newsItem.Build == AssetBundleMan::Manifest().Build();
}

} // namespace Talvorin
