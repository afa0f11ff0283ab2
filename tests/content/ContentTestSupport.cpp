/*
 * Gives content tests a temporary folder, whole-file reading and writing, a checksum and a way to
 * take a built archive apart. ReadArchive passes over the file twice, first through libzip for
 * names and bytes, then through the raw central directory for the stored times. Both passes append
 * in archive order, so one index means the same entry in all four vectors.
 */
#include "tests/content/ContentTestSupport.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <zip.h>
#include <zlib.h>

namespace ContentTest {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device device;
    mPath = fs::temp_directory_path() / ("mirelo-content-test-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(mPath);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps file system errors from throwing out of the destructor; a
    // folder that cannot be removed stays behind.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so the parents must exist before it opens.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The first match wins if a name occurs twice. The pointer refers into bytes and lasts as long as
// that vector is unchanged.
const std::string* ArchiveContents::Find(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return &bytes[i];
    }
    return nullptr;
}

ArchiveContents ReadArchive(const fs::path& file) {
    int error = 0;
    // ZIP_CHECKCONS adds consistency checks, so a damaged archive can already fail to open.
    zip_t* archive = zip_open(file.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + file.string());
    ArchiveContents contents;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // A short read counts as a failure, just like an entry that will not open.
        if (!entry || zip_fread(entry, bytes.data(), stat.size) != zip_int64_t(stat.size)) {
            if (entry)
                zip_fclose(entry);
            zip_discard(archive);
            throw std::runtime_error("cannot read an entry of " + file.string());
        }
        zip_fclose(entry);
        contents.names.push_back(stat.name);
        contents.bytes.push_back(std::move(bytes));
    }
    zip_discard(archive);

    // libzip reports times in local time only; the stored DOS fields are read from the
    // central directory itself.
    const std::string raw = ReadText(file);
    // Joins two bytes with the low one first: 0x21 0x58 gives 0x5821. The cast to uint8_t stops
    // bytes above 0x7f from being sign-extended.
    auto u16 = [&raw](std::size_t at) {
        return unsigned(std::uint8_t(raw[at])) | (unsigned(std::uint8_t(raw[at + 1])) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    const std::size_t end = raw.size() - 22; // no archive comment
    // The size test must come first, or u32 would index outside a file shorter than the record.
    if (raw.size() < 22 || u32(end) != 0x06054b50u)
        throw std::runtime_error("no end record in " + file.string());
    std::size_t at = u32(end + 16);
    for (unsigned n = 0; n < u16(end + 10); ++n) {
        if (u32(at) != 0x02014b50u)
            throw std::runtime_error("bad central directory in " + file.string());
        contents.dosTimes.push_back(u16(at + 12));
        contents.dosDates.push_back(u16(at + 14));
        // Steps over the fixed 46 bytes and the name, extra field and comment: a 13-letter name
        // with neither of the others moves 59 bytes.
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    return contents;
}

std::uint32_t Crc32Of(const std::string& bytes) {
    return std::uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

} // namespace ContentTest
