#pragma once
// Small catalogues built in code: a route from its chapters per book, finale markers after the
// regular books.

#include <string>
#include <vector>

#include "story/MasterRouteData.h"

namespace StoryTest {

inline Talvorin::BookData Book(const std::string& prefix, int bookIndex, int chapters,
                               Talvorin::UR_Ending marker = Talvorin::UR_Ending::None) {
    Talvorin::BookData book;
    book.titleLocKey = prefix + ".book" + std::to_string(bookIndex);
    book.UprightReverseType = marker;
    for (int c = 0; c < chapters; ++c) {
        Talvorin::ChapterData chapter;
        chapter.title = prefix + ".b" + std::to_string(bookIndex) + "c" + std::to_string(c);
        chapter.scene.mName =
            "Assets/Scenes/" + prefix + "_B" + std::to_string(bookIndex) + "_C" + std::to_string(c) + ".json";
        chapter.version = 1;
        book.chapters.push_back(chapter);
    }
    return book;
}

// Regular books with the given chapter counts; with `finale`, books 14 to 17 of one chapter.
inline Talvorin::CharacterRouteData Route(const std::string& prefix, const std::vector<int>& chapters,
                                          bool finale = false) {
    Talvorin::CharacterRouteData route;
    for (std::size_t b = 0; b < chapters.size(); ++b)
        route.books.push_back(Book(prefix, int(b), chapters[b]));
    if (finale) {
        route.books.push_back(Book(prefix, 14, 1, Talvorin::UR_Ending::Book20_Upright));
        route.books.push_back(Book(prefix, 15, 1, Talvorin::UR_Ending::Book20_Reverse));
        route.books.push_back(Book(prefix, 16, 1, Talvorin::UR_Ending::Book21_Upright));
        route.books.push_back(Book(prefix, 17, 1, Talvorin::UR_Ending::Book21_Reverse));
    }
    return route;
}

// Kesh's layout: books 0-5 of three chapters, 6 of two, 7-13 of one, then the four finales.
inline std::vector<int> KeshLayout() { return {3, 3, 3, 3, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1}; }

inline Talvorin::TaleData Tale(const std::string& scene, Talvorin::Characters route, int price = 0) {
    Talvorin::TaleData tale;
    tale.title = scene + ".title";
    tale.scene.mName = "Assets/Scenes/Tales/" + scene + ".json";
    tale.routeCharacter = route;
    tale.talePrice = price;
    return tale;
}

// The prologue of Books I-V (2, 1, 1, 1, 3 chapters), Kesh complete, Corvan Book VI only.
inline Talvorin::MasterRouteData SampleCatalogue() {
    Talvorin::MasterRouteData data;
    data.routes.resize(7);
    data.routes[0] = Route("Prologue", {2, 1, 1, 1, 3});
    for (auto& book : data.routes[0].books)
        for (auto& chapter : book.chapters)
            chapter.version = 4;
    data.routes[1] = Route("Kesh", KeshLayout(), true);
    data.routes[1].tales = {Tale("Kesh_Tale01", Talvorin::Characters::Kesh),
                            Tale("Kesh_Tale02", Talvorin::Characters::Kesh, 50)};
    data.routes[3] = Route("Corvan", {3});
    data.routes[3].tales = {Tale("Corvan_Tale01", Talvorin::Characters::Corvan)};
    return data;
}

} // namespace StoryTest
