/*
 * Resolves a manifest entry's numeric dependency positions to pointers at its sibling entries, and
 * prints an entry as two lines of text.
 */
#include "core/bundles/AssetBundleManifestData.h"

namespace Talvorin {

AssetBundleManifestData::AssetBundleManifestData(std::string name_, std::uint32_t crc_, std::string hash_,
                                                 std::vector<std::int32_t> indices_, std::uint32_t flags_,
                                                 std::int64_t length_)
    : name(std::move(name_)), crc(crc_), hash(std::move(hash_)), indices(std::move(indices_)), flags(flags_),
      length(length_) {}

void AssetBundleManifestData::SetDependencies(const std::vector<AssetBundleManifestData>& data) {
    // Built aside and moved in last, so when at() throws for a position out of range the old list
    // stays. A negative index becomes a huge size_t in the cast and throws too. Indices {2, 0}
    // give {&data[2], &data[0]}, in that order.
    std::vector<const AssetBundleManifestData*> list;
    list.reserve(indices.size());
    for (std::int32_t index : indices)
        list.push_back(&data.at(static_cast<std::size_t>(index)));
    mDependencies = std::move(list);
}

std::string AssetBundleManifestData::ToString() const {
    auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
    std::string text = "name:" + name + " crc:" + std::to_string(crc) + " hash:" + hash + "\n";
    text += " StreamAssetDir:" + yes(InStreamingAssetsFolder()) + " DwnldInBck:" + yes(DownloadInBackground()) +
            " Req:" + yes(Required()) + " AppOnly:" + yes(ClientOnly());
    text += " Dep:";
    for (std::int32_t index : indices)
        text += " " + std::to_string(index);
    return text;
}

} // namespace Talvorin
