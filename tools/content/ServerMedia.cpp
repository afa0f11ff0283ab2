/*
 * Fills the server output folder from the source's "server" folder. Write first copies the files
 * found there, apart from the list, and then runs Generate for each list entry, which makes a
 * video or a picture with the settings the entry gives. Bad entries become a ContentError naming
 * the list. Nothing here clears the output first, so older files that are not overwritten stay.
 */
#include "tools/content/ServerMedia.h"

#include <string>

#include "tools/content/ContentError.h"
#include "tools/content/JsonFile.h"
#include "tools/video/SamplePicture.h"
#include "tools/video/SampleVideo.h"

namespace Content {
namespace fs = std::filesystem;
namespace {

const std::string kList = std::string(ServerMedia::kFolder) + "/" + ServerMedia::kListName;

// A path inside the server tree: relative, no "..", no empty parts.
fs::path Target(const fs::path& serverOut, const std::string& path, std::size_t index) {
    const fs::path relative(path);
    // "clips/intro.mp4" passes; "/intro.mp4", "../intro.mp4" and "clips/" do not, the last because
    // its trailing slash makes an empty part.
    bool clean = !path.empty() && relative.is_relative();
    for (const auto& part : relative)
        clean = clean && part != ".." && part != "." && !part.empty();
    if (!clean)
        throw ContentError(kList, "entry " + std::to_string(index) + ": \"" + path +
                                      "\" is not a relative path inside the server tree");
    return serverOut / relative;
}

std::uint32_t Colour(const Json& entry, const char* name, std::uint32_t fallback, std::size_t index) {
    const std::string text = JsonFile::StringOr(entry, name, "", kList);
    if (text.empty())
        return fallback;
    // Length and digits are checked first, so stoul gets input it can read: "#1A2B3C" gives
    // 0x1A2B3C.
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw ContentError(kList, "entry " + std::to_string(index) + ": \"" + name + "\" must be #RRGGBB");
    return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

void Generate(const Json& entry, const fs::path& serverOut, std::size_t index) {
    const std::string path = JsonFile::String(entry, "path", kList);
    const fs::path target = Target(serverOut, path, index);
    fs::create_directories(target.parent_path());
    const int width = static_cast<int>(JsonFile::IntegerOr(entry, "width", 0, kList));
    const int height = static_cast<int>(JsonFile::IntegerOr(entry, "height", 0, kList));
    std::string error;
    // The extension decides the kind, in exactly this spelling; anything else is made as a
    // picture.
    if (target.extension() == ".mp4") {
        Media::SampleVideoSpec spec;
        // A zero, negative or absent width keeps the size the spec starts with.
        spec.width = width > 0 ? width : spec.width;
        spec.height = height > 0 ? height : spec.height;
        spec.fps = static_cast<int>(JsonFile::IntegerOr(entry, "fps", spec.fps, kList));
        spec.seconds = JsonFile::NumberOr(entry, "seconds", spec.seconds, kList);
        spec.sound = entry.value("sound", true);
        error = Media::SampleVideo::Write(target.string(), spec);
    } else {
        Media::SamplePictureSpec spec;
        spec.width = width > 0 ? width : spec.width;
        spec.height = height > 0 ? height : spec.height;
        spec.from = Colour(entry, "from", spec.from, index);
        spec.to = Colour(entry, "to", spec.to, index);
        error = Media::SamplePicture::Write(target.string(), spec);
    }
    if (!error.empty())
        throw ContentError(kList, "entry " + std::to_string(index) + " (" + path + "): " + error);
}

} // namespace

void ServerMedia::Write(const fs::path& source, const fs::path& serverOut) {
    const fs::path folder = source / kFolder;
    if (!fs::is_directory(folder))
        return;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = fs::relative(item.path(), folder);
        // Only the list at the top of the folder is left out; a media.json deeper down is copied.
        // Folders get made for the files in them, so empty ones do not appear.
        if (relative == kListName || !item.is_regular_file())
            continue;
        fs::create_directories((serverOut / relative).parent_path());
        fs::copy_file(item.path(), serverOut / relative, fs::copy_options::overwrite_existing);
    }
    // Without a list the copied files are the whole result.
    if (!fs::exists(folder / kListName))
        return;
    const Json list = JsonFile::Read(folder / kListName, kList);
    if (!list.is_array())
        throw ContentError(kList, "must be a list of pictures and clips");
    for (std::size_t i = 0; i < list.size(); ++i)
        Generate(list[i], serverOut, i);
}

} // namespace Content
