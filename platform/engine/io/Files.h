#pragma once
// The program's two folders (the player's persistent data, the read-only streaming assets
// installed beside the program) and the file operations the layers above rely on.

#include "engine/io/IoResult.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    // $XDG_DATA_HOME/mirelo, else ~/.local/share/mirelo, unless set (--data DIR, tests).
    // Created on first use, and cleared then of leftover temporary files of atomic writes.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string dir);

    // "StreamingAssets" beside the running executable unless set.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string dir);

    static IoResult<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    static IoResult<std::string> ReadAllText(const std::string& path);

    // Writes a temporary file in the same folder, flushes it to disk and renames it over
    // `path`, so a reader sees the old content or the new, never a mix. Creates the folder.
    // `mode` is the new file's permission bits (less the umask).
    static IoStatus WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                        unsigned mode = 0644);
    static IoStatus WriteAllTextAtomic(const std::string& path, std::string_view text, unsigned mode = 0644);

    static bool Exists(const std::string& path);
    // A missing file counts as deleted.
    static IoStatus Delete(const std::string& path);
    // Regular files directly inside `dir` whose names match the shell pattern ("*.bin"),
    // sorted by name; empty when the folder does not exist.
    static std::vector<std::string> List(const std::string& dir, std::string_view pattern = "*");
    static IoStatus Move(const std::string& from, const std::string& to);

    // Removes the temporary files ("<name>.tmp-<pid>-<n>") that atomic writes of processes no
    // longer running left in `dir` (a kill in the middle of a write). Returns what it removed.
    static std::vector<std::string> RemoveLeftoverTemporaries(const std::string& dir);

    // Renames a file that could not be read to "<name>.corrupt-<UTC timestamp>" beside it,
    // so whatever it held is never overwritten. Returns the new path.
    static IoResult<std::string> KeepAside(const std::string& path);
};

} // namespace Engine
