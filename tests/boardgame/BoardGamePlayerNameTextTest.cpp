/*
 * Runs a table of formats and names through the name filler and compares each result exactly. The
 * rows cover a repeated {0}, a {1} that must survive, markup in a name, and a format without a
 * placeholder.
 */
#include <gtest/gtest.h>

#include "backend/RichTextEscape.h"
#include "boardgame/BoardGamePlayerNameText.h"

using namespace Talvorin;

namespace {

TEST(BoardGamePlayerNameTextTest, TheNameIsShownAsWrittenAndOtherPlaceholdersStayLiteral) {
    struct Case {
        const char* format;
        const char* name;
        std::string text;
    };
    const std::string tagged = RichTextEscape::Escape("<b>Ana</b>");
    // The "{1}{0}" row proves that inserted text is not scanned again: the name lands as written
    // and its own {0} is not filled a second time.
    for (const Case& c :
         {Case{"Dear {0}, wish you were here.", "Ana", "Dear Ana, wish you were here."},
          Case{"{0} and {0}", "Ana", "Ana and Ana"}, Case{"Dear {0}, from {1}", "Ana", "Dear Ana, from {1}"},
          Case{"Dear {0}!", "<b>Ana</b>", "Dear " + tagged + "!"}, Case{"Dear {0}!", "{1}{0}", "Dear {1}{0}!"},
          Case{"no name", "Ana", "no name"}}) {
        EXPECT_EQ(BoardGamePlayerNameText::Fill(c.format, c.name), c.text) << c.format << " / " << c.name;
    }
    // Without this, the tagged row would still pass if Escape returned its input unchanged.
    EXPECT_NE(tagged, "<b>Ana</b>");
}

} // namespace
