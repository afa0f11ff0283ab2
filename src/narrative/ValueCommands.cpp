// Text, math and vector commands. A float or vector input is literal-or-variable: a number (a
// list for a vector) is the literal, a text the key of a variable of that type; outputs name
// a variable of the output's type. The reader has checked both.

#include <cmath>

#include "narrative/CommandFields.h"
#include "narrative/ValueMath.h"
#include "narrative/commands/BinaryMath.h"
#include "narrative/commands/Clamp.h"
#include "narrative/commands/Curve.h"
#include "narrative/commands/FromString.h"
#include "narrative/commands/InvLerp.h"
#include "narrative/commands/Lerp.h"
#include "narrative/commands/Map.h"
#include "narrative/commands/ToInt.h"
#include "narrative/commands/ToString.h"
#include "narrative/commands/UnaryMath.h"
#include "narrative/commands/Vector3Arithmetic.h"
#include "narrative/commands/Vector3Normalise.h"
#include "narrative/commands/Vector3ToVector2.h"

namespace Tessel {

namespace {

// The factor is 180 / pi, so an input of pi gives 180.
float Rad2Deg(float x) { return x * 57.29577951308232f; }
// The factor is pi / 180, the reverse of Rad2Deg: 180 gives about 3.14159.
float Deg2Rad(float x) { return x * 0.017453292519943295f; }

// One word a command's field may hold, with the function it stands for. The order within a table
// matters, because Pick falls back to the first entry.
struct Named {
    std::string_view name;
    UnaryMath::Function function;
};

// Trig's functions: radians in and out, but for the two conversions.
constexpr Named kTrig[] = {
    {"Sin", [](float x) { return std::sin(x); }},
    {"Cos", [](float x) { return std::cos(x); }},
    {"Tan", [](float x) { return std::tan(x); }},
    {"ASin", [](float x) { return std::asin(x); }},
    {"ACos", [](float x) { return std::acos(x); }},
    {"ATan", [](float x) { return std::atan(x); }},
    {"Rad2Deg", Rad2Deg},
    {"Deg2Rad", Deg2Rad},
};
// Round stands first and so is the default. Floor and Ceil go by direction, not by distance from
// zero: -1.5 gives -2 and -1.
constexpr Named kRound[] = {
    {"Round", ValueMath::Round},
    {"Floor", [](float x) { return std::floor(x); }},
    {"Ceil", [](float x) { return std::ceil(x); }},
};
// Natural is the default. Both follow the standard functions at the edges: zero gives minus
// infinity and a negative input gives NaN.
constexpr Named kLog[] = {
    {"Natural", [](float x) { return std::log(x); }},
    {"Base10", [](float x) { return std::log10(x); }},
};

// Looks a field's word up in one of the tables above by exact, case-sensitive comparison. The
// array's size is part of its type, so a table has at least one entry and table[0] exists.
template <std::size_t N>
UnaryMath::Function Pick(const CommandFields& f, std::string_view field, const Named (&table)[N]) {
    // The first entry's name is handed over as the fallback for the field, which keeps the default
    // in one place: reordering a table changes it.
    const std::string_view name = f.Word(field, table[0].name);
    for (const Named& entry : table) {
        if (entry.name == name)
            return entry.function;
    }
    // A word that is in no entry is treated like the default, so the command still gets a function
    // to call.
    return table[0].function;
}

// Builds the command shared by the one-input functions; Abs, Sqrt, Trig and the rest differ only
// in the function passed. That choice is made once, when the command is made, while the input may
// still be a variable read at run time.
CommandPtr Unary(const CommandFields& f, UnaryMath::Function function) {
    auto c = f.New<UnaryMath>();
    c->inValue = f.Data("inValue", 0.0f);
    c->outValue = f.VariableRef("outValue");
    c->function = function;
    return c;
}

// The input field names are parameters because MinMax and Pow call theirs differently, while the
// output is outValue for both. The order counts: the first name becomes the function's first
// argument, which for Pow is the base.
CommandPtr Binary(const CommandFields& f, std::string_view lhs, std::string_view rhs, BinaryMath::Function function) {
    auto c = f.New<BinaryMath>();
    c->lhs = f.Data(lhs, 0.0f);
    c->rhs = f.Data(rhs, 0.0f);
    c->outValue = f.VariableRef("outValue");
    c->function = function;
    return c;
}

// Maps a command's name to the function that makes it. Each maker creates its command, copies the
// fields into it and returns it; nothing is calculated here. The second argument of Data is the
// literal for that field, 0 or a zero vector.
const CommandMakerEntry kMakers[] = {
    {"ToString",
     [](const CommandFields& f) {
         // Both ends are variable references: unlike the math inputs, neither field has a literal
         // form.
         auto c = f.New<ToString>();
         c->variable = f.VariableRef("variable");
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"FromString",
     [](const CommandFields& f) {
         auto c = f.New<FromString>();
         c->sourceString = f.VariableRef("sourceString");
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"Abs", [](const CommandFields& f) { return Unary(f, [](float x) { return std::fabs(x); }); }},
    {"Exp", [](const CommandFields& f) { return Unary(f, [](float x) { return std::exp(x); }); }},
    {"Inv", [](const CommandFields& f) { return Unary(f, ValueMath::Inv); }},
    {"Neg", [](const CommandFields& f) { return Unary(f, [](float x) { return -x; }); }},
    {"Sign", [](const CommandFields& f) { return Unary(f, ValueMath::Sign); }},
    {"Sqrt", [](const CommandFields& f) { return Unary(f, [](float x) { return std::sqrt(x); }); }},
    {"Log", [](const CommandFields& f) { return Unary(f, Pick(f, "mode", kLog)); }},
    {"Round", [](const CommandFields& f) { return Unary(f, Pick(f, "function", kRound)); }},
    {"Trig", [](const CommandFields& f) { return Unary(f, Pick(f, "function", kTrig)); }},
    {"Curve",
     [](const CommandFields& f) {
         // The keys belong to the command itself, so only the input can come from a variable.
         // ValueMath::EvaluateCurve expects such keys in time order.
         auto c = f.New<Curve>();
         c->inValue = f.Data("inValue", 0.0f);
         c->outValue = f.VariableRef("outValue");
         c->keys = f.CurveKeys("curve");
         return c;
     }},
    {"Clamp",
     [](const CommandFields& f) {
         // Bounds left at their defaults are both 0, an empty range, for which ValueMath's Repeat
         // and PingPong give the lower end.
         auto c = f.New<Clamp>();
         c->mode = f.Enum("mode", Clamp::Mode::Clamp);
         c->lower = f.Data("lower", 0.0f);
         c->upper = f.Data("upper", 0.0f);
         c->value = f.Data("value", 0.0f);
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"Lerp",
     [](const CommandFields& f) {
         auto c = f.New<Lerp>();
         c->mode = f.Enum("mode", Lerp::Mode::Lerp);
         c->a = f.Data("a", 0.0f);
         c->b = f.Data("b", 0.0f);
         // Kept as it was read: nothing here divides it by 100.
         c->percentage = f.Data("percentage", 0.0f);
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"InvLerp",
     [](const CommandFields& f) {
         auto c = f.New<InvLerp>();
         // ValueMath::InvLerp does not limit its result, so whether to do so has to be stored with
         // the command.
         c->clampResult = f.Bool("clampResult", true);
         c->a = f.Data("a", 0.0f);
         c->b = f.Data("b", 0.0f);
         c->value = f.Data("value", 0.0f);
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"Map",
     [](const CommandFields& f) {
         // With the first range left at its defaults it is empty, and ValueMath::Map then answers
         // the new range's lower end instead of dividing by zero.
         auto c = f.New<Map>();
         c->initialRangeLower = f.Data("initialRangeLower", 0.0f);
         c->initialRangeUpper = f.Data("initialRangeUpper", 0.0f);
         c->value = f.Data("value", 0.0f);
         c->newRangeLower = f.Data("newRangeLower", 0.0f);
         c->newRangeUpper = f.Data("newRangeUpper", 0.0f);
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"MinMax",
     [](const CommandFields& f) {
         // Only the exact word Max selects the maximum; another word, or none, gives the minimum.
         const bool max = f.Word("function", "Min") == "Max";
         // The two lambdas have different types, so each is converted to BinaryMath::Function to
         // give the conditional one common type. When one input is NaN, fmax and fmin return the
         // other.
         return Binary(f, "inLHSValue", "inRHSValue",
                       max ? BinaryMath::Function([](float a, float b) { return std::fmax(a, b); })
                           : BinaryMath::Function([](float a, float b) { return std::fmin(a, b); }));
     }},
    {"Pow",
     [](const CommandFields& f) {
         // As std::pow has it, an exponent of 0 gives 1, and a negative base with a fractional
         // exponent gives NaN.
         return Binary(f, "baseValue", "exponentValue", [](float a, float b) { return std::pow(a, b); });
     }},
    {"ToInt",
     [](const CommandFields& f) {
         auto c = f.New<ToInt>();
         // Without a function field the conversion rounds rather than cuts.
         c->function = f.Enum("function", ToInt::Function::Round);
         c->inValue = f.Data("inValue", 0.0f);
         c->outValue = f.VariableRef("outValue");
         return c;
     }},
    {"Vector3Arithmetic",
     [](const CommandFields& f) {
         auto c = f.New<Vector3Arithmetic>();
         // Addition is the default, and a missing side is the zero vector, so adding it leaves the
         // other side as it is.
         c->operation = f.Enum("operation", Vector3Arithmetic::Operation::Add);
         c->lhs = f.Data("lhs", Engine::Vector3{});
         c->rhs = f.Data("rhs", Engine::Vector3{});
         c->output = f.VariableRef("output");
         return c;
     }},
    {"Vector3Normalise",
     [](const CommandFields& f) {
         auto c = f.New<Vector3Normalise>();
         c->vec3In = f.Data("vec3In", Engine::Vector3{});
         c->vec3Out = f.VariableRef("vec3Out");
         return c;
     }},
    {"Vector3ToVector2",
     [](const CommandFields& f) {
         auto c = f.New<Vector3ToVector2>();
         c->vec3 = f.Data("vec3", Engine::Vector3{});
         c->vec2 = f.VariableRef("vec2");
         return c;
     }},
};

} // namespace

// The span points at the static table, so it stays valid after the call and nothing is copied.
std::span<const CommandMakerEntry> ValueCommandMakers() { return kMakers; }

} // namespace Tessel
