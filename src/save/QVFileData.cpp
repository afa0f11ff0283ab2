/*
 * Compares and prints the flags by walking the header's field list, so a flag added to
 * MIRELO_FIELDS is covered here without further edits.
 */
#include "save/QVFileData.h"

namespace Talvorin {

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
} // namespace

bool QVFileData::Compare(const QVFileData& other) const {
    bool same = true;
    // The nested walk pairs flags by name; pairs with different names are ignored, so only a
    // flag's own counterpart can clear `same`.
    VisitFields(*this, [&](const char* name, const bool& mine) {
        VisitFields(other, [&](const char* otherName, const bool& theirs) {
            if (std::string_view(name) == otherName && mine != theirs) {
                same = false;
            }
        });
    });
    return same;
}

// Empty text means no difference; a null record gives one fixed line instead.
std::string QVFileData::CompareVerbose(const QVFileData* other) const {
    if (!other) {
        return "[QVFileData] Other record is missing\n";
    }
    std::string text;
    VisitFields(*this, [&](const char* name, const bool& mine) {
        VisitFields(*other, [&](const char* otherName, const bool& theirs) {
            if (std::string_view(name) == otherName && mine != theirs) {
                text += std::string("[") + name + "] Mine:" + Bool(mine) + " Other:" + Bool(theirs) + "\n";
            }
        });
    });
    return text;
}

std::string QVFileData::ToString() const {
    std::string text;
    VisitFields(*this,
                [&](const char* name, const bool& value) { text += std::string(name) + ": " + Bool(value) + "\n"; });
    return text;
}

} // namespace Talvorin
