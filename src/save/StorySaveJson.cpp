/*
 * Tries the direct JSON path first and repeats the whole job with the generic serializer when
 * NotPlain is thrown.
 */
#include "save/StorySaveJson.h"

#include "foundation/Serializer.h"
#include "save/DirectJson.h"

namespace Talvorin {

std::optional<std::string> StorySaveJson::Serialize(const StorySaveFile& record) {
    try {
        std::string out;
        // Only a size guess to avoid regrowth; seven slots reserve 28736 bytes.
        out.reserve(64 + record.mSaveData.size() * 4096);
        DirectJson::Write(out, record);
        return out;
    } catch (const DirectJson::NotPlain&) {
        return Serializer::Serialize(record, false);
    }
}

std::optional<StorySaveFile> StorySaveJson::Deserialize(std::string_view text) {
    try {
        DirectJson::Reader reader(text);
        StorySaveFile record;
        reader.Read(record);
        // Text left after the record also goes to the generic path; the record read so far is
        // dropped.
        if (!reader.AtEnd()) {
            throw DirectJson::NotPlain{};
        }
        return record;
    } catch (const DirectJson::NotPlain&) {
        return Serializer::Deserialize<StorySaveFile>(text);
    }
}

} // namespace Talvorin
