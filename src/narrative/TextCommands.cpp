// Text object and language commands.

#include "narrative/CommandFields.h"
#include "narrative/commands/GetText.h"
#include "narrative/commands/SetLanguage.h"
#include "narrative/commands/SetText.h"
#include "narrative/commands/Write.h"

namespace Tessel {

namespace {

// Each entry pairs a command's name with a maker that creates the command, fills its members from
// the fields and returns it. The quoted names are what the fields are looked up by, so renaming a
// member does not call for a new string, while changing a string changes which field is read.
const CommandMakerEntry kMakers[] = {
    {"Write",
     [](const CommandFields& f) {
         auto c = f.New<Write>();
         c->textObject = f.ObjectRef("textObject");
         c->text = f.KeptText("text");
         c->description = f.KeptText("description");
         // From here on each read also passes a fallback value; the object reference and the kept
         // texts above pass none.
         c->clearText = f.Bool("clearText", true);
         c->waitUntilFinished = f.Bool("waitUntilFinished", true);
         c->textColor = f.Enum("textColor", Write::TextColor::Default);
         c->setAlpha = f.Float("setAlpha", 1.0f);
         c->setColor = f.ColorOf("setColor", Engine::Color::White());
         return c;
     }},
    {"SetText",
     [](const CommandFields& f) {
         auto c = f.New<SetText>();
         c->targetTextObject = f.ObjectRef("targetTextObject");
         c->text = f.KeptText("text");
         return c;
     }},
    {"GetText",
     [](const CommandFields& f) {
         auto c = f.New<GetText>();
         c->targetTextObject = f.ObjectRef("targetTextObject");
         c->stringVariable = f.VariableRef("stringVariable");
         return c;
     }},
    {"SetLanguage",
     [](const CommandFields& f) {
         auto c = f.New<SetLanguage>();
         c->_languageCode = f.KeptText("_languageCode");
         return c;
     }},
};

} // namespace

// The span only views the static table, so it stays valid after the call and the caller owns
// nothing.
std::span<const CommandMakerEntry> TextCommandMakers() { return kMakers; }

} // namespace Tessel
