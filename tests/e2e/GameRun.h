// Runs the built game as a process, collecting what it printed.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace E2e {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// `environment` is put before the program ("env -u DISPLAY"); `executable`: another copy of
// the game (its own StreamingAssets beside it).
inline GameRun RunGameIn(const std::string& environment, const std::string& arguments,
                         const std::string& executable = MIRELO_EXE) {
    GameRun run;
    std::string command = environment + " " + executable + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh device's first start takes the login picker's guest button; the maker's shared ids
// live in the run's own data folder, never in the user's.
inline std::string AsGuest(const std::string& dataDir) {
    return " --answer guest --shared-ids " + dataDir + "/shared-ids";
}

inline GameRun RunGame(const std::string& arguments, const std::string& executable = MIRELO_EXE) {
    return RunGameIn("", arguments, executable);
}

} // namespace E2e
