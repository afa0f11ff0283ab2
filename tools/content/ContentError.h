#pragma once

#include <stdexcept>
#include <string>

namespace Content {

// A content source that cannot be built. The message names the source file and,
// where there is one, the field at fault, so an author can go straight to it.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& message)
        : std::runtime_error(file.empty() ? message : file + ": " + message), mFile(file) {}

    const std::string& File() const { return mFile; }

private:
    std::string mFile;
};

} // namespace Content
