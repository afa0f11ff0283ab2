// The text, math and vector commands and the variable types beyond the four story ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/app/AppTuningData.h"
#include "engine/scenefile/SceneFileReader.h"
#include "narrative/Flowchart.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/Variable.h"
#include "save/AppSaveFileManager.h"
#include "save/IPlayFabSaveData.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::VariableValue;

// Wraps the commands in one block that runs on GameStarted without waiting, so they are reached in
// the first frame. An empty string gives a block with no commands, which the reader cases about
// variables alone rely on.
std::string Start(const std::string& commands) {
    return R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
               "commands": [)" +
           commands + "]}]";
}

// Inputs shared by the tests of the fixture, with values that tell results apart: f is negative, s
// has spaces round its number, v3 has three different components and tint is half transparent.
// here holds the name of a scene object, which has to exist; Road is a view of the test scene.
constexpr const char* kInputs = R"({"key": "f", "type": "Float", "value": -7},
    {"key": "i", "type": "Integer", "value": 3},
    {"key": "s", "type": "String", "value": "  42 "},
    {"key": "v3", "type": "Vector3", "value": [1, 2, 3]},
    {"key": "v2", "type": "Vector2", "value": [1, 2]},
    {"key": "tint", "type": "Color", "value": "#ff000080"},
    {"key": "face", "type": "Sprite", "value": "Assets/Art/Face.png"},
    {"key": "here", "type": "Object", "value": "Road"})";

class ValueCommandsTest : public ::testing::Test {
protected:
    // variables is joined on after a comma, so it must hold at least one entry for the list to
    // stay valid JSON. One frame is stepped, which has to be enough for the commands, and the
    // flowchart returned belongs to the fixture's objects.
    Tessel::Flowchart& Run(const std::string& commands, const std::string& variables) {
        objects = StoryTest::Build(StoryTest::SceneText(Start(commands), std::string(kInputs) + ", " + variables));
        app.StepFrames(1);
        return *objects.flowchart;
    }
    // The key must name a declared variable, as the result of GetVariable is used without a check.
    const VariableValue& Value(const char* key) { return objects.flowchart->GetVariable(key)->Value(); }

    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

// The cases become commands of one block, each writing a variable of its own, so a single frame
// runs the whole table and no case disturbs another. Edge inputs belong to the table too: equal
// bounds in InvLerp give 0, and a zero vector stays zero when normalised.
TEST_F(ValueCommandsTest, MathCommandsComputeTheirFunctionFromLiteralsAndVariables) {
    struct Case {
        const char* command; // "OUT" stands for the out variable's key
        // Its type also decides the type of the out variable: 42 as an integer and 42.0f as a
        // float make FromString fill an Integer and a Float from the same text.
        VariableValue expected;
    };
    const float pi = 3.14159265f;
    // The less obvious results: halves round to the even neighbour (2.5 to 2, 3.5 to 4), ToInt
    // stops at the largest integer for 1e20, and the sign of 0 is 1. Curve keys may come out of
    // order, and 1 lies halfway between [0, 0] and [2, 10]. Repeat takes 7 in 0..3 to 1 and -1 to
    // 2. PingPong in 1..4 goes one past the top with 5 and comes back to 3. LerpAngle takes the
    // short way from 350 to 10 and leaves 360 unwrapped.
    const std::vector<Case> cases = {
        {R"("type": "Abs", "inValue": -2.5, "outValue": OUT)", 2.5f},
        {R"("type": "Abs", "inValue": "f", "outValue": OUT)", 7.0f},
        {R"("type": "Exp", "inValue": 0, "outValue": OUT)", 1.0f},
        {R"("type": "Inv", "inValue": 4, "outValue": OUT)", 0.25f},
        {R"("type": "Neg", "inValue": 3, "outValue": OUT)", -3.0f},
        {R"("type": "Sign", "inValue": 0, "outValue": OUT)", 1.0f},
        {R"("type": "Sign", "inValue": -0.5, "outValue": OUT)", -1.0f},
        {R"("type": "Sqrt", "inValue": 9, "outValue": OUT)", 3.0f},
        {R"("type": "Log", "mode": "Base10", "inValue": 1000, "outValue": OUT)", 3.0f},
        {R"("type": "Log", "inValue": 2.7182818, "outValue": OUT)", 1.0f},
        {R"("type": "Round", "inValue": 2.5, "outValue": OUT)", 2.0f},
        {R"("type": "Round", "inValue": 3.5, "outValue": OUT)", 4.0f},
        {R"("type": "Round", "inValue": -2.5, "outValue": OUT)", -2.0f},
        {R"("type": "Round", "function": "Floor", "inValue": -1.5, "outValue": OUT)", -2.0f},
        {R"("type": "Round", "function": "Ceil", "inValue": 1.2, "outValue": OUT)", 2.0f},
        {R"("type": "Trig", "function": "Cos", "inValue": 0, "outValue": OUT)", 1.0f},
        {R"("type": "Trig", "function": "ATan", "inValue": 1, "outValue": OUT)", pi / 4},
        {R"("type": "Trig", "function": "Rad2Deg", "inValue": 3.14159265, "outValue": OUT)", 180.0f},
        {R"("type": "Curve", "curve": [[2, 10], [0, 0], [3, 4]], "inValue": 1, "outValue": OUT)", 5.0f},
        {R"("type": "Curve", "curve": [[0, 1], [2, 10]], "inValue": -1, "outValue": OUT)", 1.0f},
        {R"("type": "Curve", "curve": [[0, 1], [2, 10]], "inValue": 9, "outValue": OUT)", 10.0f},
        {R"("type": "Curve", "inValue": 9, "outValue": OUT)", 0.0f},
        {R"("type": "Clamp", "lower": 0, "upper": 3, "value": 5, "outValue": OUT)", 3.0f},
        {R"("type": "Clamp", "mode": "Repeat", "lower": 0, "upper": 3, "value": 7, "outValue": OUT)", 1.0f},
        {R"("type": "Clamp", "mode": "Repeat", "lower": 0, "upper": 3, "value": -1, "outValue": OUT)", 2.0f},
        {R"("type": "Clamp", "mode": "PingPong", "lower": 1, "upper": 4, "value": 5, "outValue": OUT)", 3.0f},
        {R"("type": "Clamp", "mode": "Repeat", "lower": 2, "upper": 2, "value": 9, "outValue": OUT)", 2.0f},
        {R"("type": "Lerp", "a": 0, "b": 10, "percentage": 0.25, "outValue": OUT)", 2.5f},
        {R"("type": "Lerp", "a": 0, "b": 10, "percentage": 2, "outValue": OUT)", 10.0f},
        {R"("type": "Lerp", "mode": "LerpUnclamped", "a": 0, "b": 10, "percentage": 2, "outValue": OUT)", 20.0f},
        {R"("type": "Lerp", "mode": "LerpAngle", "a": 350, "b": 10, "percentage": 0.5, "outValue": OUT)", 360.0f},
        {R"("type": "InvLerp", "a": 0, "b": 10, "value": 15, "outValue": OUT)", 1.0f},
        {R"("type": "InvLerp", "clampResult": false, "a": 0, "b": 10, "value": 15, "outValue": OUT)", 1.5f},
        {R"("type": "InvLerp", "a": 4, "b": 4, "value": 15, "outValue": OUT)", 0.0f},
        {R"("type": "Map", "initialRangeLower": 0, "initialRangeUpper": 10, "value": 5,
            "newRangeLower": 100, "newRangeUpper": 200, "outValue": OUT)",
         150.0f},
        {R"("type": "MinMax", "inLHSValue": 2, "inRHSValue": "f", "outValue": OUT)", -7.0f},
        {R"("type": "MinMax", "function": "Max", "inLHSValue": 2, "inRHSValue": "f", "outValue": OUT)", 2.0f},
        {R"("type": "Pow", "baseValue": 2, "exponentValue": 10, "outValue": OUT)", 1024.0f},
        {R"("type": "ToInt", "inValue": 2.5, "outValue": OUT)", std::int32_t(2)},
        {R"("type": "ToInt", "function": "Ceil", "inValue": 1.1, "outValue": OUT)", std::int32_t(2)},
        {R"("type": "ToInt", "function": "Floor", "inValue": "f", "outValue": OUT)", std::int32_t(-7)},
        {R"("type": "ToInt", "inValue": 1e20, "outValue": OUT)", std::numeric_limits<std::int32_t>::max()},
        {R"("type": "Vector3Arithmetic", "operation": "Multiply", "lhs": "v3", "rhs": [2, 2, 2], "output": OUT)",
         Engine::Vector3{2, 4, 6}},
        {R"("type": "Vector3Arithmetic", "operation": "Divide", "lhs": [1, 2, 3], "rhs": [2, 4, 1], "output": OUT)",
         Engine::Vector3{0.5f, 0.5f, 3}},
        {R"("type": "Vector3Arithmetic", "operation": "Subtract", "lhs": [1, 2, 3], "rhs": "v3", "output": OUT)",
         Engine::Vector3{}},
        {R"("type": "Vector3Normalise", "vec3In": [3, 0, 4], "vec3Out": OUT)", Engine::Vector3{0.6f, 0, 0.8f}},
        {R"("type": "Vector3Normalise", "vec3In": [0, 0, 0], "vec3Out": OUT)", Engine::Vector3{}},
        {R"("type": "Vector3ToVector2", "vec3": "v3", "vec2": OUT)", Engine::Vector2{1, 2}},
        {R"("type": "ToString", "variable": "v3", "outValue": OUT)", std::string("(1, 2, 3)")},
        {R"("type": "ToString", "variable": "tint", "outValue": OUT)", std::string("#ff000080")},
        {R"("type": "ToString", "variable": "f", "outValue": OUT)", std::string("-7")},
        {R"("type": "FromString", "sourceString": "s", "outValue": OUT)", std::int32_t(42)},
        {R"("type": "FromString", "sourceString": "s", "outValue": OUT)", 42.0f},
    };
    // Two JSON lists are built side by side: command i writes to the variable "out" + i, and the
    // checks below find it by the same name.
    std::string commands, variables;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "out" + std::to_string(i);
        std::string command = cases[i].command;
        // OUT is looked for in capitals, so the "out" of the field name outValue is not hit. Each
        // command must contain it, or replace would throw on npos; the key goes in with its
        // quotes.
        command.replace(command.find("OUT"), 3, "\"" + key + "\"");
        commands += (i ? ",\n" : "") + std::string(R"({"itemId": )") + std::to_string(100 + i) + ", " + command + "}";
        // This cast holds as long as VariableType lists the types in the order of the alternatives
        // of VariableValue; reordering one of the two would declare out variables of the wrong
        // type.
        const auto type = static_cast<Tessel::VariableType>(cases[i].expected.index());
        // An out variable starts at a value none of the cases gives.
        const char* start = type == Tessel::VariableType::Integer   ? "-99"
                            : type == Tessel::VariableType::Float   ? "-99"
                            : type == Tessel::VariableType::String  ? "\"start\""
                            : type == Tessel::VariableType::Vector2 ? "[-99, -99]"
                                                                    : "[-99, -99, -99]";
        // A type other than the four named above falls through to the three-number start, so a
        // case with a new result type needs a branch there first.
        variables += (i ? ", " : "") + std::string(R"({"key": ")") + key + R"(", "type": ")" +
                     Runtime::EnumToString(type) + R"(", "value": )" + start + "}";
    }
    Run(commands, variables);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].command);
        const VariableValue& got = Value(("out" + std::to_string(i)).c_str());
        // The type is asserted before the values are compared, because std::get throws when the
        // expected value holds another alternative.
        ASSERT_EQ(got.index(), cases[i].expected.index());
        // Floats and Vector3 components are compared with a tolerance, since results such as pi /
        // 4 or 0.6 are rounded; the rest must match exactly.
        if (const float* f = std::get_if<float>(&got))
            EXPECT_NEAR(*f, std::get<float>(cases[i].expected), 1e-4f);
        else if (const auto* v = std::get_if<Engine::Vector3>(&got)) {
            const auto want = std::get<Engine::Vector3>(cases[i].expected);
            EXPECT_NEAR(v->x, want.x, 1e-5f);
            EXPECT_NEAR(v->y, want.y, 1e-5f);
            EXPECT_NEAR(v->z, want.z, 1e-5f);
        } else
            EXPECT_EQ(got, cases[i].expected) << Tessel::Variable::ToText(got);
    }
}

TEST_F(ValueCommandsTest, TextThatIsNotANumberWarnsAndLeavesTheOutVariable) {
    // word is a number followed by letters and counts as no number at all, rather than as 12. half
    // is read twice: 2.5 is refused for the Integer n but accepted for the Float x.
    Run(R"({"itemId": 2, "type": "FromString", "sourceString": "word", "outValue": "n"},
           {"itemId": 3, "type": "FromString", "sourceString": "half", "outValue": "n"},
           {"itemId": 4, "type": "FromString", "sourceString": "half", "outValue": "x"})",
        R"({"key": "word", "type": "String", "value": "12abc"}, {"key": "half", "type": "String", "value": "2.5"},
           {"key": "n", "type": "Integer", "value": 8}, {"key": "x", "type": "Float"})");
    // n keeps its 8 through two failed reads; a partial parse would have left 12 or 2.
    EXPECT_EQ(std::get<std::int32_t>(Value("n")), 8);
    EXPECT_EQ(std::get<float>(Value("x")), 2.5f);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "Failed to parse as number: 12abc"), 1);
    // One warning, not two, since the read of 2.5 into x succeeds.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "Failed to parse as number: 2.5"), 1);
}

TEST_F(ValueCommandsTest, NewTypesTakeTheirOperatorsConditionsAndSubstitution) {
    // The three conditions add 1, 10 and 100 to hits, so its digits tell which of them held.
    // Commands 5 and 6 and the last condition use operators their types do not have, and the
    // commands after a refusal must still run.
    Tessel::Flowchart& flowchart = Run(R"(
        {"itemId": 2, "type": "SetVariable", "variable": "v2", "setOperator": "Add", "value": [0.5, -1]},
        {"itemId": 3, "type": "SetVariable", "variable": "v3", "setOperator": "Multiply", "value": [2, 0, -1]},
        {"itemId": 4, "type": "SetVariable", "variable": "tint", "setOperator": "Multiply", "value": "#ffffff00"},
        {"itemId": 5, "type": "SetVariable", "variable": "tint", "setOperator": "Divide", "value": "#ffffffff"},
        {"itemId": 6, "type": "SetVariable", "variable": "face", "setOperator": "Add", "value": "Assets/Art/B.png"},
        {"itemId": 7, "type": "SetVariable", "variable": "face", "value": "Assets/Art/B.png"},
        {"itemId": 8, "type": "If", "variable": "v2", "value": [1.5, 1]},
        {"itemId": 9, "type": "SetVariable", "variable": "hits", "setOperator": "Add", "value": 1},
        {"itemId": 10, "type": "End"},
        {"itemId": 11, "type": "If", "variable": "here", "compareOperator": "NotEquals", "value": "SayDialog"},
        {"itemId": 12, "type": "SetVariable", "variable": "hits", "setOperator": "Add", "value": 10},
        {"itemId": 13, "type": "End"},
        {"itemId": 14, "type": "If", "variable": "v3", "compareOperator": "LessThan", "value": [0, 0, 0]},
        {"itemId": 15, "type": "SetVariable", "variable": "hits", "setOperator": "Add", "value": 100},
        {"itemId": 16, "type": "End"})",
                                       R"({"key": "hits", "type": "Integer"})");
    // Both work component by component: [1, 2] + [0.5, -1] is [1.5, 1], and [1, 2, 3] * [2, 0, -1]
    // is [2, 0, -3].
    EXPECT_EQ(std::get<Engine::Vector2>(Value("v2")), (Engine::Vector2{1.5f, 1}));
    EXPECT_EQ(std::get<Engine::Vector3>(Value("v3")), (Engine::Vector3{2, 0, -3}));
    // The multiply keeps red at 1 and takes alpha from 128/255 to 0. The refused Divide leaves
    // that colour in place.
    EXPECT_EQ(std::get<Engine::Color>(Value("tint")), (Engine::Color{1, 0, 0, 0}));
    EXPECT_EQ(std::get<Tessel::SpriteValue>(Value("face")).name, "Assets/Art/B.png");
    // 11 is 1 + 10: v2 equals [1.5, 1] after its change and here is not SayDialog, while LessThan
    // on a vector is refused and counts as false.
    EXPECT_EQ(flowchart.GetIntegerVariable("hits"), 11);
    EXPECT_TRUE(app.Logs().Contains("The Divide set operator is not valid."));
    EXPECT_TRUE(app.Logs().Contains("The Add set operator is not valid."));
    EXPECT_TRUE(app.Logs().Contains("The LessThan comparison operator is not valid."));
    EXPECT_EQ(flowchart.SubstituteVariables("{$v2} {$v3} {$tint} {$face} {$here}"),
              "(1.5, 1) (2, 0, -3) #ff000000 Assets/Art/B.png Road");
}

// The operand variable is read when the command runs, and a text `value` stays a literal.
TEST_F(ValueCommandsTest, AnOperandVariableIsReadWhenTheCommandRuns) {
    struct Case {
        const char* what;
        const char* type;
        const char* start;
        std::vector<std::string> commands; // OUT stands for the case's own variable
        VariableValue expected;
    };
    // The case's boolean turns true when the condition holds.
    const auto whenTrue = [](std::string condition) -> std::vector<std::string> {
        // A condition that fails skips the assignment up to End, and the variable keeps the false
        // it started with. That is how a case can expect false.
        return {std::move(condition), R"("type": "SetVariable", "variable": OUT, "value": true)", R"("type": "End")"};
    };
    // "the value as it is then" adds step twice, as 1 and, after the assignment, as 5, which makes
    // 6; reading it once at load would make 2. The text case compares name with the literal "s",
    // though a variable s exists and holds something else. The loop counts from 0 and stops at 4,
    // where LessThan no longer holds.
    const std::vector<Case> cases = {
        {"integer assign", "Integer", "-99", {R"("type": "SetVariable", "variable": OUT, "valueVariable": "i")"}, 3},
        {"integer add",
         "Integer",
         "-99",
         {R"("type": "SetVariable", "variable": OUT, "setOperator": "Add", "valueVariable": "i")"},
         -96},
        {"text assign",
         "String",
         "\"start\"",
         {R"("type": "SetVariable", "variable": OUT, "valueVariable": "s")"},
         std::string("  42 ")},
        {"vector assign",
         "Vector3",
         "[0, 0, 0]",
         {R"("type": "SetVariable", "variable": OUT, "valueVariable": "v3")"},
         Engine::Vector3{1, 2, 3}},
        {"vector add",
         "Vector3",
         "[1, 1, 1]",
         {R"("type": "SetVariable", "variable": OUT, "setOperator": "Add", "valueVariable": "v3")"},
         Engine::Vector3{2, 3, 4}},
        {"the value as it is then",
         "Integer",
         "0",
         {R"("type": "SetVariable", "variable": OUT, "setOperator": "Add", "valueVariable": "step")",
          R"("type": "SetVariable", "variable": "step", "value": 5)",
          R"("type": "SetVariable", "variable": OUT, "setOperator": "Add", "valueVariable": "step")"},
         6},
        {"integer equals", "Boolean", "false", whenTrue(R"("type": "If", "variable": "i", "valueVariable": "three")"),
         true},
        {"integer not equal", "Boolean", "false",
         whenTrue(R"("type": "If", "variable": "i", "valueVariable": "limit")"), false},
        {"text equals", "Boolean", "false", whenTrue(R"("type": "If", "variable": "s", "valueVariable": "word")"),
         true},
        {"vector equals", "Boolean", "false",
         whenTrue(R"("type": "If", "variable": "v3", "compareOperator": "Equals", "valueVariable": "vec")"), true},
        {"a text value naming a variable is the text", "Boolean", "false",
         whenTrue(R"("type": "If", "variable": "name", "value": "s")"), true},
        {"while below a limit",
         "Integer",
         "0",
         {R"("type": "While", "variable": OUT, "compareOperator": "LessThan", "valueVariable": "limit")",
          R"("type": "SetVariable", "variable": OUT, "setOperator": "Add", "value": 1)", R"("type": "End")"},
         4},
    };
    // three, word and vec repeat the values of i, s and v3 under another name, and limit differs
    // from i, so conditions can compare two variables. The cases share these within one flowchart:
    // step is the one a case writes, and no other case reads it.
    std::string commands, variables = R"({"key": "three", "type": "Integer", "value": 3},
        {"key": "limit", "type": "Integer", "value": 4}, {"key": "step", "type": "Integer", "value": 1},
        {"key": "word", "type": "String", "value": "  42 "}, {"key": "name", "type": "String", "value": "s"},
        {"key": "vec", "type": "Vector3", "value": [1, 2, 3]})";
    int id = 100;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "\"out" + std::to_string(i) + "\"";
        for (std::string command : cases[i].commands) {
            // Some commands do not name the case's variable: an If on a shared input, an End or
            // the assignment to step has no OUT, so finding none is allowed here.
            if (const auto at = command.find("OUT"); at != std::string::npos)
                command.replace(at, 3, key);
            commands += (commands.empty() ? "" : ",\n") + std::string(R"({"itemId": )") + std::to_string(id++) + ", " +
                        command + "}";
        }
        variables +=
            R"(, {"key": )" + key + R"(, "type": ")" + cases[i].type + R"(", "value": )" + cases[i].start + "}";
    }
    Run(commands, variables);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const VariableValue& got = Value(("out" + std::to_string(i)).c_str());
        EXPECT_EQ(got, cases[i].expected) << Tessel::Variable::ToText(got);
    }
    // A refused condition would also leave a case expecting false at false, so the log has to show
    // that no operator was refused.
    EXPECT_FALSE(app.Logs().Contains("operator is not valid"));
}

TEST(VariableArithmeticTest, IntegersWrapAroundInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    using Op = Tessel::SetOperator;
    // The results follow two's complement: the largest plus 1 is the smallest, the smallest
    // negated or divided by -1 is itself, and 65536 * 65536, which is 2^32, leaves 0. Dividing by
    // 0 keeps the 7, and -7 / 2 drops the fraction towards zero, giving -3.
    const struct {
        std::int32_t start;
        Op op;
        std::int32_t operand;
        std::int32_t expected;
    } cases[] = {
        {kMax, Op::Add, 1, kMin},     {kMin, Op::Subtract, 1, kMax},   {kMin, Op::Negate, 0, kMin},
        {kMin, Op::Divide, -1, kMin}, {65536, Op::Multiply, 65536, 0}, {7, Op::Divide, 0, 7},
        {-7, Op::Divide, 2, -3},
    };
    for (const auto& c : cases) {
        // The variable is made directly, with no flowchart or app, as Apply works on the
        // variable's own value.
        Tessel::Variable variable("n", Tessel::VariableScope::Private, c.start);
        variable.Apply(c.op, c.operand);
        EXPECT_EQ(std::get<std::int32_t>(variable.Value()), c.expected)
            << c.start << " " << int(c.op) << " " << c.operand;
    }
}

TEST(ValueCommandsReaderTest, FieldsOfTheWrongTypeAreRefusedNamingTheCommandAndField) {
    struct Case {
        const char* what;
        std::string command;
        // Extra variables are appended straight after the shared f, i and v, so a text that is not
        // empty has to begin with a comma.
        std::string variables;
        std::string mentions;
    };
    // The If and While cases close their block with an End, so that the operand is what the reader
    // objects to and not an open block. nombre is declared by the test scene itself.
    const std::vector<Case> cases = {
        {"out variable of another type", R"({"itemId": 5, "type": "Abs", "inValue": 1, "outValue": "i"})", "",
         R"(command 0 (itemId 5, Abs): field "outValue": variable "i" is Integer, expected Float)"},
        {"integer out of another type", R"({"itemId": 5, "type": "ToInt", "inValue": 1, "outValue": "f"})", "",
         R"(field "outValue": variable "f" is Float, expected Integer)"},
        {"source that is not text", R"({"itemId": 5, "type": "FromString", "sourceString": "f", "outValue": "f"})", "",
         R"(field "sourceString": variable "f" is Float, expected String)"},
        {"missing out variable", R"({"itemId": 5, "type": "Pow", "baseValue": 2})", "", R"(missing field "outValue")"},
        {"input variable of another type", R"({"itemId": 5, "type": "Sqrt", "inValue": "nombre", "outValue": "f"})", "",
         R"(field "inValue": variable "nombre" is String, expected Float)"},
        {"unknown input variable", R"({"itemId": 5, "type": "Sqrt", "inValue": "gold", "outValue": "f"})", "",
         R"(field "inValue": unknown variable "gold")"},
        {"vector literal of two numbers",
         R"({"itemId": 5, "type": "Vector3Normalise", "vec3In": [1, 2], "vec3Out": "v"})", "",
         R"(field "vec3In": expected [x, y, z] or a Vector3 variable)"},
        {"curve key that is not a pair", R"({"itemId": 5, "type": "Curve", "curve": [[0, 1], [2]], "outValue": "f"})",
         "", R"(field "curve": expected a list of [time, value] keys)"},
        {"colour variable that is no colour", "", R"(, {"key": "c", "type": "Color", "value": "red"})",
         R"(variable "c": field "value": expected "#rrggbb" or "#rrggbbaa")"},
        {"vector variable of two numbers", "", R"(, {"key": "w", "type": "Vector3", "value": [1, 2]})",
         R"(variable "w": field "value": expected [x, y, z])"},
        {"sprite outside the content", "", R"(, {"key": "p", "type": "Sprite", "value": "/etc/face.png"})",
         R"(variable "p": field "value": content path "/etc/face.png" must begin with "Assets/")"},
        {"object the scene lacks", "", R"(, {"key": "o", "type": "Object", "value": "Moon"})",
         R"(variable "o": field "value": unknown object "Moon")"},
        {"unknown type", "", R"(, {"key": "t", "type": "Transform"})", R"(variable "t": field "type": expected)"},
        {"set value of another type", R"({"itemId": 5, "type": "SetVariable", "variable": "v", "value": 1})", "",
         R"(field "value": expected [x, y, z] for variable "v")"},
        {"condition naming an unknown object",
         R"({"itemId": 5, "type": "If", "variable": "o", "value": "Moon"}, {"itemId": 6, "type": "End"})",
         R"(, {"key": "o", "type": "Object"})", R"(field "value": unknown object "Moon")"},
        {"operand variable of another type",
         R"({"itemId": 5, "type": "SetVariable", "variable": "i", "setOperator": "Add", "valueVariable": "f"})", "",
         R"(command 0 (itemId 5, SetVariable): field "valueVariable": variable "f" is Float, expected Integer)"},
        {"condition on an operand variable of another type",
         R"({"itemId": 5, "type": "If", "variable": "v", "valueVariable": "nombre"}, {"itemId": 6, "type": "End"})", "",
         R"(field "valueVariable": variable "nombre" is String, expected Vector3)"},
        {"unknown operand variable",
         R"({"itemId": 5, "type": "While", "variable": "i", "valueVariable": "gold"}, {"itemId": 6, "type": "End"})",
         "", R"(field "valueVariable": unknown variable "gold")"},
        {"a value and an operand variable",
         R"({"itemId": 5, "type": "SetVariable", "variable": "i", "value": 1, "valueVariable": "i"})", "",
         R"(field "valueVariable": give a value or a valueVariable, not both)"},
        {"condition without an operand",
         R"({"itemId": 5, "type": "If", "variable": "i"}, {"itemId": 6, "type": "End"})", "",
         R"(command 0 (itemId 5, If): missing field "value")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            StoryTest::SceneText(Start(c.command), R"({"key": "f", "type": "Float"}, {"key": "i", "type": "Integer"},
            {"key": "v", "type": "Vector3"})" + c.variables);
        // Nothing is built or run: the types are checked while the scene text is read.
        const auto result = Engine::SceneFileReader::Read(text, "Chapter.json", {});
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        // rfind from position 0 can match just at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(result.error.rfind("Chapter.json: ", 0), 0u) << result.error;
    }
}

// Accepts each save request and sends nothing, so the resume below depends on the local save data
// alone.
class CountingUploads : public Talvorin::IPlayFabSaveData {
public:
    bool CanProcessSaveRequest() const override { return true; }
    void RequestSaveAppData(bool) override {}
    void RequestSaveStoryData(bool) override {}
};

// The story record keeps the four story types; the others start afresh in a resumed chapter.
TEST(ValueCommandsResumeTest, AResumeWithTheOtherTypesKeepsTheStoryOnesAndStartsTheRestAfresh) {
    // These live outside play, so the second run finds what the first one saved. The app and scene
    // are made anew in each run.
    Talvorin::SaveFileManager story;
    Talvorin::AppTuningData tuning;
    Talvorin::AppSaveFileManager appSave{tuning};
    CountingUploads uploads;
    // Start changes three variables and calls B, where the long Wait holds the story, so the first
    // run stops inside B with the changes made. face is declared but left as it is.
    const std::string text = StoryTest::SceneText(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": [
        {"itemId": 2, "type": "SetVariable", "variable": "trust", "value": 5},
        {"itemId": 3, "type": "SetVariable", "variable": "tint", "value": "#102030"},
        {"itemId": 4, "type": "SetVariable", "variable": "at", "setOperator": "Add", "value": [1, 2, 3]},
        {"itemId": 5, "type": "Call", "targetBlock": "B"}]},
      {"itemId": 20, "blockName": "B", "commands": [{"itemId": 21, "type": "Wait", "_duration": 100}]}])",
                                                  R"({"key": "trust", "type": "Integer"},
        {"key": "tint", "type": "Color", "value": "#ffffff"}, {"key": "at", "type": "Vector3", "value": [0, 0, 1]},
        {"key": "face", "type": "Sprite", "value": "Assets/Art/Face.png"})");
    const auto play = [&](const std::function<void(Tessel::Flowchart&)>& check) {
        Testing::HeadlessApp app;
        // uploads belongs to the test, so it is lent to the service, and the service lets go of it
        // through Set(nullptr) at the end of the run.
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
        // The getters are installed before the scene is built, so the save files can be reached
        // when the flowchart starts.
        Tessel::NarrativeInstaller::Install([&] { return &story; }, [&] { return &appSave; });
        Tessel::SceneObjects objects = StoryTest::Build(text);
        objects.flowchart->SetAutoProgress(true);
        app.StepFrames(2);
        check(*objects.flowchart);
        Talvorin::SaveServices::SaveData().Set(nullptr);
    };
    // The first run leaves the save at block 20 and shows that the chapter did change at: [0, 0,
    // 1] + [1, 2, 3] is [1, 2, 4]. Without that, finding [0, 0, 1] in the second run would prove
    // nothing.
    play([&](Tessel::Flowchart& flowchart) {
        EXPECT_EQ(story.GetCurrSlotSaveData()->mBlockId, 20);
        EXPECT_EQ(std::get<Engine::Vector3>(flowchart.GetVariable("at")->Value()), (Engine::Vector3{1, 2, 4}));
    });
    play([&](Tessel::Flowchart& flowchart) {
        // Start is not run again: the story goes straight to B, so the 5 in trust has to come from
        // the record.
        EXPECT_EQ(flowchart.FindBlock("Start")->GetExecutionCount(), 0);
        EXPECT_EQ(flowchart.FindBlock("B")->GetExecutionCount(), 1);
        EXPECT_EQ(flowchart.GetIntegerVariable("trust"), 5);
        const auto& inventory = story.GetCurrSlotSaveData()->mInventory;
        // Name and type are joined by a colon to compare both at once. nombre and pronoun come
        // from the test scene, not from the variables declared above.
        for (const char* kept : {"nombre:String", "pronoun:Integer", "trust:Integer"}) {
            EXPECT_TRUE(std::any_of(inventory.begin(), inventory.end(), [&](const Talvorin::InventoryItem& item) {
                return item.mName + ":" + Runtime::EnumToString(item.mType) == kept;
            })) << kept;
        }
        // White and [0, 0, 1] are the declared starts; the #102030 and [1, 2, 4] that Start gave
        // in the first run are gone.
        EXPECT_EQ(std::get<Engine::Color>(flowchart.GetVariable("tint")->Value()), Engine::Color::White());
        EXPECT_EQ(std::get<Engine::Vector3>(flowchart.GetVariable("at")->Value()), (Engine::Vector3{0, 0, 1}));
        EXPECT_EQ(std::get<Tessel::SpriteValue>(flowchart.GetVariable("face")->Value()).name, "Assets/Art/Face.png");
    });
}

} // namespace
