#include "tools/content/ZipArchiveWriter.h"

#include <zip.h>

#include <mutex>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

constexpr zip_uint16_t kDosDate1980 = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr zip_uint16_t kDosMidnight = 0;
constexpr zip_uint32_t kUnixFileMode = 0100644u << 16;

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

std::string ZipErrorText(zip_t* archive) { return archive ? zip_strerror(archive) : "cannot open archive"; }

// libzip 1.7 fills the capabilities it needs of a source lazily, in function statics, on the
// first zip_open of the process: two workers opening their first archives at once can see
// half of them and get a writable file refused as read-only (ZIP_ER_RDONLY). Opening is cheap
// next to filling an archive, so opens go one at a time.
zip_t* OpenForWriting(const std::filesystem::path& file, int& errorCode) {
    static std::mutex openMutex;
    std::lock_guard lock(openMutex);
    return zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
}

} // namespace

bool ZipArchiveWriter::IsStoredUncompressed(const std::string& path) {
    return EndsWith(path, ".png") || EndsWith(path, ".jpg") || EndsWith(path, ".jpeg") || EndsWith(path, ".ogg");
}

void ZipArchiveWriter::Write(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries) {
    int errorCode = 0;
    zip_t* archive = OpenForWriting(file, errorCode);
    if (!archive)
        throw ContentError(file.string(), "cannot create archive (libzip error " + std::to_string(errorCode) + ")");
    for (const ArchiveEntry& entry : entries) {
        // The buffers outlive zip_close: `entries` is owned by the caller.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) {
            const std::string error = ZipErrorText(archive);
            zip_discard(archive);
            throw ContentError(file.string(), "cannot add " + entry.path + ": " + error);
        }
        const zip_int64_t index = zip_file_add(archive, entry.path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            const std::string error = ZipErrorText(archive);
            zip_source_free(source);
            zip_discard(archive);
            throw ContentError(file.string(), "cannot add " + entry.path + ": " + error);
        }
        const auto at = zip_uint64_t(index);
        const bool stored = IsStoredUncompressed(entry.path);
        if (zip_set_file_compression(archive, at, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 6) != 0 ||
            zip_file_set_dostime(archive, at, kDosMidnight, kDosDate1980, 0) != 0 ||
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kUnixFileMode) != 0) {
            const std::string error = ZipErrorText(archive);
            zip_discard(archive);
            throw ContentError(file.string(), "cannot set attributes of " + entry.path + ": " + error);
        }
    }
    if (zip_close(archive) != 0) {
        const std::string error = ZipErrorText(archive);
        zip_discard(archive);
        throw ContentError(file.string(), "cannot write archive: " + error);
    }
}

} // namespace Content
