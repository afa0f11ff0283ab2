/*
 * Holds a fixed table of replay entry counts and answers lookups by route and position. The table
 * is written as nested lists, one per route, and is flattened on first use into position and count
 * pairs. A lookup picks the route first and then scans its pairs, so a position's meaning comes
 * from where its number stands in the lists.
 */
#include "story/ChapterProgressHintData.h"

#include <array>
#include <vector>

namespace Talvorin {

namespace {

// One flattened table entry: the count that belongs to a single book and chapter position.
struct ProgressHint {
    RouteProgress progress;
    std::int32_t count;
};

// All entries of one route, in book order and then chapter order.
struct ProgressHintRoute {
    Characters route;
    std::vector<ProgressHint> hints;
};

// One list of chapter counts per book, books in index order.
ProgressHintRoute MakeRoute(Characters route, std::vector<std::vector<std::int32_t>> books) {
    ProgressHintRoute result{route, {}};
    // Book and chapter indices both start at 0 and come from the nesting alone. Kesh's first list
    // {63, 98, 101} becomes (0, 0) with 63, (0, 1) with 98 and (0, 2) with 101. Inserting a number
    // in the middle therefore shifts the entries behind it: a new chapter renumbers the rest of
    // its book, and a new book renumbers the books after it.
    for (std::size_t b = 0; b < books.size(); ++b)
        for (std::size_t c = 0; c < books[b].size(); ++c)
            result.hints.push_back({RouteProgress(std::int32_t(b), std::int32_t(c)), books[b][c]});
    return result;
}

// The array is a function-local static, built once on the first call and kept until the program
// ends, so the returned reference stays valid between lookups.
const std::array<ProgressHintRoute, 7>& Hints() {
    // The size must match the number of MakeRoute calls. One call too many does not compile, but
    // one too few does, and leaves a value-initialised route with no hints at the end. Books may
    // differ in length: Kesh has three chapters in books 0 to 5, two in book 6 and one in each of
    // books 7 to 17.
    static const std::array<ProgressHintRoute, 7> hints{
        MakeRoute(Characters::None, {{192}, {84}, {121}, {187}, {194}}),
        MakeRoute(Characters::Kesh, {{63, 98, 101},
                                     {99, 73, 96},
                                     {72, 101, 78},
                                     {81, 81, 149},
                                     {167, 134, 161},
                                     {145, 140, 149},
                                     {157, 147},
                                     {216},
                                     {203},
                                     {247},
                                     {216},
                                     {201},
                                     {335},
                                     {246},
                                     {287},
                                     {211},
                                     {297},
                                     {217}}),
        MakeRoute(Characters::Vilme, {{65, 91, 91},
                                      {71, 104, 81},
                                      {75, 60, 101},
                                      {123, 109, 165},
                                      {117, 114, 120},
                                      {80, 106, 148},
                                      {159, 182},
                                      {222},
                                      {229},
                                      {287},
                                      {213},
                                      {266},
                                      {241},
                                      {277},
                                      {360},
                                      {252},
                                      {303},
                                      {222}}),
        MakeRoute(Characters::Corvan, {{55, 69, 80},
                                       {73, 57, 80},
                                       {87, 112, 123},
                                       {106, 107, 142},
                                       {117, 130, 58},
                                       {148, 102, 127},
                                       {187, 126},
                                       {188},
                                       {264},
                                       {266},
                                       {234},
                                       {277},
                                       {222},
                                       {247},
                                       {343},
                                       {183},
                                       {310},
                                       {244}}),
        MakeRoute(Characters::Tharro, {{148},
                                       {198},
                                       {340},
                                       {226},
                                       {303},
                                       {255},
                                       {295},
                                       {295},
                                       {295},
                                       {290},
                                       {302},
                                       {264},
                                       {240},
                                       {274},
                                       {312},
                                       {294},
                                       {311},
                                       {214}}),
        MakeRoute(Characters::Sabrel, {{232},
                                       {219},
                                       {287},
                                       {290},
                                       {265},
                                       {306},
                                       {448},
                                       {283},
                                       {327},
                                       {219},
                                       {303},
                                       {340},
                                       {335},
                                       {279},
                                       {232},
                                       {233},
                                       {244},
                                       {197}}),
        MakeRoute(Characters::Dravo, {{221},
                                      {231},
                                      {203},
                                      {222},
                                      {287},
                                      {259},
                                      {255},
                                      {253},
                                      {274},
                                      {294},
                                      {260},
                                      {292},
                                      {268},
                                      {303},
                                      {269},
                                      {212},
                                      {253},
                                      {284}}),
    };
    return hints;
}

} // namespace

// A plain linear search, short enough for this table: the longest routes hold 31 entries. For Kesh
// at (6, 1) it skips the None route, walks Kesh's pairs and returns 147. For Kesh at (7, 1) it
// returns -1, because book 7 lists a single chapter. kDefaultCount is not applied here, so callers
// have to handle -1 themselves.
std::int32_t ChapterProgressHintData::GetHint(Characters c, RouteProgress position) {
    for (const auto& route : Hints()) {
        if (route.route != c)
            continue;
        for (const auto& hint : route.hints) {
            if (hint.progress == position)
                return hint.count;
        }
        // The first entry for a route settles the answer. A second entry for the same character
        // would not be reached, so new books belong in the existing one.
        return -1;
    }
    // Reached when the character has no entry in the table at all.
    return -1;
}

} // namespace Talvorin
