/*
 * Describes the commands and event handlers a scene file may use: the type names, their fields
 * with the kind of value and whether it is required, and how a command nests. MakeCommands and
 * MakeHandlers build the lists from small field helpers, Indexed then calls Index on each finished
 * spec, and Commands and Handlers keep the results in function statics made on first use.
 * FindCommand goes through a name table of pointers into that list, while FindHandler scans its
 * own. RefusalReason answers from a separate list of names that are turned down with a reason.
 */
#include "engine/scenefile/SceneCommandSchema.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/scenefile/SceneNameTable.h"

namespace Engine {

namespace {

using K = SceneFieldKind;
using N = SceneTypeSpec::Nesting;

// Makes a field with an empty name list, optional unless the caller passes true.
SceneFieldSpec F(std::string_view name, K kind, bool required = false) { return {name, kind, required, {}}; }
// The list holds an Enum's permitted names here. Fields built elsewhere in the file use the same
// slot for object kinds (Object, ObjectList) or variable types (Data, Variable), so its meaning
// depends on the field's kind.
SceneFieldSpec E(std::string_view name, std::vector<std::string_view> names, bool required = false) {
    return {name, K::Enum, required, std::move(names)};
}
// The camera a view command moves: a Camera object of the scene; none: the main camera.
SceneFieldSpec TargetCamera() { return {"targetCamera", K::Object, false, {"Camera"}}; }

// These lists are built during static initialization, and the Make functions copy from them. The
// schema must therefore not be asked for by a static initializer in another source file, which
// could run before them.
const std::vector<std::string_view> kCompare = {"Equals",      "NotEquals",        "LessThan",
                                                "GreaterThan", "LessThanOrEquals", "GreaterThanOrEquals"};
const std::vector<std::string_view> kSet = {"Assign", "Negate", "Add", "Subtract", "Multiply", "Divide"};
// Used by UnlockIllustration, whose character is an Enum over these names; Say and Portrait take a
// K::Character field instead.
const std::vector<std::string_view> kCharacters = {"None", "Kesh", "Vilme", "Corvan", "Tharro", "Sabrel", "Dravo"};
// What the pointer touches: the objects section's kinds but sound.
const std::vector<std::string_view> kTouchable = {"Sprite", "Image",  "Text",      "Button",
                                                  "Toggle", "Slider", "InputField"};

// Shared by If, ElseIf and While, so a change here alters all three. A field list cannot say "one
// of these two", which is why value and valueVariable are both left optional.
std::vector<SceneFieldSpec> Condition() {
    // A literal `value` or a `valueVariable`: the reader asks for one of them.
    return {F("variable", K::Variable, true), E("compareOperator", kCompare), F("value", K::Value),
            F("valueVariable", K::ValueVariable)};
}

// The fields Say and SayGendered have in common; the two differ only in the text fields placed in
// front. All twelve are optional.
std::vector<SceneFieldSpec> SayTail() {
    return {F("description", K::Text),    F("character", K::Character), F("portrait", K::Asset),
            F("voiceOverClip", K::Asset), F("showAlways", K::Bool),     F("showCount", K::Int),
            F("extendPrevious", K::Bool), F("fadeWhenDone", K::Bool),   F("waitForClick", K::Bool),
            F("stopVoiceover", K::Bool),  F("waitForVO", K::Bool),      F("setSayDialog", K::SayDialog)};
}

// The common base of Menu, JuicyMenu and SkinnedMenu, each of which adds its own fields after it.
// Only text is required, so an option without a targetBlock passes this table.
std::vector<SceneFieldSpec> MenuFields() {
    return {F("text", K::Text, true),
            F("description", K::Text),
            F("targetBlock", K::Block),
            F("hideIfVisited", K::Bool),
            F("interactable", K::Bool),
            F("setMenuDialog", K::MenuDialog),
            E("choiceType", {"None", "Upright", "Reversed"}),
            E("URPointWeightTier", {"Low", "Medium", "High"}),
            F("hideThisOption", K::Bool)};
}

// Appends b to its own copy of a, keeping the order: one text field joined with SayTail gives Say
// 13 fields. Equal names are not merged, so a field must not be present in both lists.
std::vector<SceneFieldSpec> Join(std::vector<SceneFieldSpec> a, const std::vector<SceneFieldSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The engine's key names (its KeyCode): named keys, then A-Z, Alpha0-Alpha9 and F1-F12.
const std::vector<std::string_view>& KeyCodeNames() {
    // The views below point into these strings, so the strings are static too and are complete
    // before the first view is made. Adding a name after that could move them and leave the views
    // dangling. There are 13 named keys, 26 letters, 10 digits and 12 function keys, 61 in all.
    static const std::vector<std::string> owned = [] {
        std::vector<std::string> names = {"None", "Backspace", "Delete", "Return",  "LeftArrow", "RightArrow", "Home",
                                          "End",  "Tab",       "Escape", "UpArrow", "DownArrow", "Space"};
        // Counts through the letters by character code, so it needs A to Z to be contiguous, as
        // they are in ASCII.
        for (char c = 'A'; c <= 'Z'; ++c)
            names.emplace_back(1, c);
        for (int i = 0; i <= 9; ++i)
            names.push_back("Alpha" + std::to_string(i));
        for (int i = 1; i <= 12; ++i)
            names.push_back("F" + std::to_string(i));
        return names;
    }();
    static const std::vector<std::string_view> views(owned.begin(), owned.end());
    return views;
}

// Each entry gives a type, its fields and, where it matters, its nesting; an entry without the
// third value keeps the default of SceneTypeSpec. FindCommand looks entries up by type, so a type
// belongs here once.
std::vector<SceneTypeSpec> MakeCommands() {
    const auto fadeMode = std::vector<std::string_view>{"Alpha", "Color"};
    std::vector<SceneTypeSpec> c;
    // Flow control.
    c.push_back({"If", Condition(), N::Opens});
    // ElseIf and Else continue the block an If opened, and the same End closes an If or a While.
    // Whether they pair up depends on the order of commands in a scene, which this table cannot
    // express.
    c.push_back({"ElseIf", Condition(), N::Continues});
    c.push_back({"Else", {}, N::Continues});
    c.push_back({"While", Condition(), N::Opens});
    c.push_back({"End", {}, N::Closes});
    c.push_back({"Break", {}});
    // Only the block is required. startLabel and startIndex are two optional ways to give a
    // starting point, and nothing here rules out giving both.
    c.push_back({"Call",
                 {F("targetBlock", K::Block, true), F("startLabel", K::Text), F("startIndex", K::Int),
                  E("callMode", {"Stop", "Continue", "WaitUntilFinished", "StopThenCall"})}});
    c.push_back({"Jump", {F("_targetLabel", K::Label)}});
    c.push_back({"Label", {F("key", K::Text, true)}});
    c.push_back({"Comment", {F("commenterName", K::Text), F("commentText", K::Text)}});
    c.push_back({"Stop", {}});
    c.push_back({"StopBlock", {F("blockName", K::Block, true)}});
    c.push_back({"StopFlowchart", {F("stopParentFlowchart", K::Bool)}});
    // The underscore is part of the name: Wait has `_duration` where FadeScreen has `duration`, so
    // a field's spelling cannot be carried over from one command to another.
    c.push_back({"Wait", {F("_duration", K::Float)}});
    c.push_back({"WaitFrames", {F("frameCount", K::Int)}});
    c.push_back({"LoadScene", {F("_sceneName", K::Scene, true)}});
    c.push_back({"Reset", {F("resetCommands", K::Bool), F("resetVariables", K::Bool)}});
    c.push_back(
        {"SendMessage", {E("messageTarget", {"SameFlowchart", "AllFlowcharts"}), F("_message", K::Text, true)}});
    c.push_back({"DebugLog", {E("logType", {"Info", "Warning", "Error"}), F("logMessage", K::Text)}});
    c.push_back({"OpenURL", {F("url", K::Text, true)}});
    // Variables.
    c.push_back({"SetVariable",
                 {F("variable", K::Variable, true), E("setOperator", kSet), F("value", K::Value),
                  F("valueVariable", K::ValueVariable)}});
    // The two random commands differ in the kind of their bounds, Int against Float. The bounds
    // are plain fields, not K::Data, and both are optional.
    c.push_back({"RandomInteger", {F("variable", K::Variable, true), F("minValue", K::Int), F("maxValue", K::Int)}});
    c.push_back({"RandomFloat", {F("variable", K::Variable, true), F("minValue", K::Float), F("maxValue", K::Float)}});
    // Narrative.
    c.push_back({"Say", Join({F("storyText", K::Text)}, SayTail())});
    c.push_back({"SayGendered",
                 Join({F("storyTextTheyThem", K::Text), F("storyTextHeHim", K::Text), F("storyTextSheHer", K::Text)},
                      SayTail())});
    SceneTypeSpec menu{"Menu", MenuFields()};
    // The flag has to be set before push_back, which stores a copy; setting it on `menu`
    // afterwards would not reach the list.
    menu.isChoice = true;
    c.push_back(menu);
    SceneTypeSpec juicy{"JuicyMenu", Join(MenuFields(), {F("pricingTier", K::Int, true)})};
    // The one choice that is also priced, and pricingTier is required to go with that. The other
    // two choice commands leave isPriced alone.
    juicy.isChoice = juicy.isPriced = true;
    c.push_back(juicy);
    // Adds five images and a text colour to the common menu fields, all optional, so a SkinnedMenu
    // with only its text passes like a plain Menu.
    SceneTypeSpec skinned{"SkinnedMenu",
                          Join(MenuFields(), {F("skinnedBackground", K::Asset), F("skinnedHighlightedSprite", K::Asset),
                                              F("skinnedPressedSprite", K::Asset), F("skinnedSelectedSprite", K::Asset),
                                              F("skinnedDisabledSprite", K::Asset), F("skinnedTextColor", K::Color)})};
    skinned.isChoice = true;
    c.push_back(skinned);
    // Names a target block as the menu options do, but is not marked as a choice. Both fields are
    // required, unlike the optional targetBlock of an option.
    c.push_back({"MenuTimer", {F("_duration", K::Float, true), F("targetBlock", K::Block, true)}});
    c.push_back({"MenuShuffle", {E("shuffleMode", {"Every", "Once"}), F("seed", K::Int)}});
    c.push_back({"ClearMenu", {F("menuDialog", K::MenuDialog)}});
    c.push_back({"SetMenuDialog", {F("menuDialog", K::MenuDialog, true)}});
    c.push_back({"SetSayDialog", {F("sayDialog", K::SayDialog, true)}});
    c.push_back({"Conversation",
                 {F("conversationText", K::Text, true), F("clearPrevious", K::Bool), F("waitForInput", K::Bool),
                  F("waitForSeconds", K::Float), F("fadeWhenDone", K::Bool)}});
    // Only display is required. Stage, character and positions stay optional for every display
    // value, because a field list cannot make one field depend on another.
    c.push_back(
        {"Portrait",
         {F("stage", K::Stage), F("character", K::Character), F("replacedCharacter", K::Character),
          F("portraits", K::Portraits), E("offset", {"None", "OffsetLeft", "OffsetRight"}),
          F("fromPosition", K::Position), F("toPosition", K::Position), E("facing", {"None", "Left", "Right", "Front"}),
          F("useDefaultSettings", K::Bool), F("fadeDuration", K::Float), F("moveDuration", K::Float),
          F("shiftOffset", K::Vector2), F("move", K::Bool), F("shiftIntoPlace", K::Bool),
          F("waitUntilFinished", K::Bool), E("display", {"None", "Show", "Hide", "Replace", "MoveToFront"}, true)}});
    // Built like Portrait, but with its own display names: Swap stands here where Portrait has
    // Replace, and two dimming modes are added. The lists are not interchangeable.
    c.push_back(
        {"ControlStage",
         {F("stage", K::Stage), F("replacedStage", K::Stage), F("useDefaultSettings", K::Bool),
          F("fadeDuration", K::Float), F("waitUntilFinished", K::Bool),
          E("display", {"None", "Show", "Hide", "Swap", "MoveToFront", "UndimAllPortraits", "DimNonSpeakingPortraits"},
            true)}});
    // Camera, screen and objects.
    c.push_back(
        {"MoveToView",
         {F("duration", K::Float), F("targetView", K::View, true), F("waitUntilFinished", K::Bool), TargetCamera()}});
    // Has the fields of MoveToView plus the fade direction, colour and texture. The view must be
    // named, while the camera may be left out.
    c.push_back(
        {"FadeToView",
         {F("duration", K::Float), F("fadeOut", K::Bool), F("targetView", K::View, true),
          F("waitUntilFinished", K::Bool), F("fadeColor", K::Color), F("fadeTexture", K::Asset), TargetCamera()}});
    c.push_back(
        {"CrossFadeToView",
         {F("duration", K::Float), F("targetView", K::View, true), F("waitUntilFinished", K::Bool), TargetCamera()}});
    // Fades without a view or a camera, so it has neither field, and it takes a targetAlpha where
    // FadeToView has the fadeOut flag.
    c.push_back({"FadeScreen",
                 {F("duration", K::Float), F("targetAlpha", K::Float), F("waitUntilFinished", K::Bool),
                  F("fadeColor", K::Color), F("fadeTexture", K::Asset)}});
    c.push_back({"ShakeCamera", {F("duration", K::Float), F("amount", K::Vector2), F("waitUntilFinished", K::Bool)}});
    // targetObjects carries no list of kinds, in contrast to the sprite and image commands further
    // down, which name the kinds they take.
    c.push_back({"FadeUI",
                 {F("targetObjects", K::ObjectList, true), F("duration", K::Float), F("waitUntilFinished", K::Bool),
                  E("fadeMode", fadeMode), F("targetColor", K::Color), F("targetAlpha", K::Float)}});
    c.push_back({"SetActive", {F("targetGameObject", K::Object, true), F("activeState", K::Bool)}});
    c.push_back({"SetInteractable", {F("targetObjects", K::ObjectList, true), F("interactableState", K::Bool)}});
    // Objects can be given as a list or through a tag, so neither field is marked required;
    // SetInteractable has only the list and requires it.
    c.push_back(
        {"SetCollider", {F("targetObjects", K::ObjectList), F("targetTag", K::Text), F("activeState", K::Bool)}});
    // Audio.
    c.push_back(
        {"PlayMusic",
         {F("musicClip", K::Asset, true), F("atTime", K::Float), F("loop", K::Bool), F("fadeDuration", K::Float)}});
    c.push_back({"StopMusic", {}});
    c.push_back(
        {"PlaySound", {F("soundClip", K::Asset, true), F("volume", K::Float), F("waitUntilFinished", K::Bool)}});
    c.push_back({"PlayAmbianceSound", {F("soundClip", K::Asset, true), F("volume", K::Float), F("loop", K::Bool)}});
    c.push_back({"StopAmbiance", {}});
    c.push_back(
        {"SetAudioPitch", {F("pitch", K::Float), F("fadeDuration", K::Float), F("waitUntilFinished", K::Bool)}});
    c.push_back(
        {"SetAudioVolume", {F("volume", K::Float), F("fadeDuration", K::Float), F("waitUntilFinished", K::Bool)}});
    // Story.
    c.push_back({"EndRouteChapter", {}});
    c.push_back({"ShowNameDialog", {}});
    c.push_back({"UnlockIllustration", {E("character", kCharacters, true), F("index", K::Int)}});
    c.push_back({"UITransition", {}});
    // Text, math and vectors.
    {
        // Inputs take a literal or a variable of their type; outputs a variable of theirs.
        const auto in = [](std::string_view name, std::string_view type = "Float") {
            return SceneFieldSpec{name, K::Data, false, {type}};
        };
        // Outputs are always required, since the result needs a variable to go to. Several types
        // may be listed: the outValue of FromString may be an Integer or a Float variable.
        const auto out = [](std::string_view name, std::vector<std::string_view> types = {"Float"}) {
            return SceneFieldSpec{name, K::Variable, true, std::move(types)};
        };
        // Puts the extra fields last, so Curve ends up with inValue, outValue, curve. Both value
        // fields have type Float here.
        const auto unary = [&](std::string_view type, std::vector<SceneFieldSpec> more = {}) {
            return SceneTypeSpec{type, Join({in("inValue"), out("outValue")}, more)};
        };
        c.push_back({"ToString", {F("variable", K::Variable, true), out("outValue", {"String"})}});
        // sourceString is read, not written, yet it is built with `out` because it must be a
        // variable: `in` would make it an optional K::Data field that also takes a literal.
        c.push_back({"FromString", {out("sourceString", {"String"}), out("outValue", {"Integer", "Float"})}});
        // Six commands with the same two fields. The names are string literals, so a view of one
        // stays valid after the loop ends.
        for (std::string_view type : {"Abs", "Exp", "Inv", "Neg", "Sign", "Sqrt"})
            c.push_back(unary(type));
        c.push_back(unary("Log", {E("mode", {"Natural", "Base10"})}));
        c.push_back(unary("Round", {E("function", {"Round", "Floor", "Ceil"})}));
        c.push_back(
            unary("Trig", {E("function", {"Sin", "Cos", "Tan", "ASin", "ACos", "ATan", "Rad2Deg", "Deg2Rad"})}));
        c.push_back(unary("Curve", {F("curve", K::Curve)}));
        c.push_back(
            {"Clamp",
             {E("mode", {"Clamp", "Repeat", "PingPong"}), in("lower"), in("upper"), in("value"), out("outValue")}});
        c.push_back(
            {"Lerp",
             {E("mode", {"Lerp", "LerpUnclamped", "LerpAngle"}), in("a"), in("b"), in("percentage"), out("outValue")}});
        c.push_back({"InvLerp", {F("clampResult", K::Bool), in("a"), in("b"), in("value"), out("outValue")}});
        c.push_back({"Map",
                     {in("initialRangeLower"), in("initialRangeUpper"), in("value"), in("newRangeLower"),
                      in("newRangeUpper"), out("outValue")}});
        c.push_back({"MinMax", {E("function", {"Min", "Max"}), in("inLHSValue"), in("inRHSValue"), out("outValue")}});
        c.push_back({"Pow", {in("baseValue"), in("exponentValue"), out("outValue")}});
        // Lists the same three functions as Round, but its outValue takes an Integer variable
        // where Round's takes a Float.
        c.push_back(
            {"ToInt", {E("function", {"Round", "Ceil", "Floor"}), in("inValue"), out("outValue", {"Integer"})}});
        // The vector commands pass their types explicitly, as `in` and `out` would otherwise fall
        // back to Float.
        c.push_back({"Vector3Arithmetic",
                     {E("operation", {"Add", "Subtract", "Multiply", "Divide"}), in("lhs", "Vector3"),
                      in("rhs", "Vector3"), out("output", {"Vector3"})}});
        c.push_back({"Vector3Normalise", {in("vec3In", "Vector3"), out("vec3Out", {"Vector3"})}});
        c.push_back({"Vector3ToVector2", {in("vec3", "Vector3"), out("vec2", {"Vector2"})}});
    }

    // Saved keys, scene and app, input and priority.
    c.push_back({"SaveVariable", {F("key", K::Text), F("variable", K::Variable)}});
    c.push_back({"LoadVariable", {F("key", K::Text), F("variable", K::Variable)}});
    c.push_back({"DeleteSaveKey", {F("key", K::Text)}});
    c.push_back({"SetSaveProfile", {F("saveProfileName", K::Text)}});
    c.push_back({"ReloadScene", {}});
    c.push_back({"Quit", {}});
    c.push_back({"Fullscreen", {E("fullscreenMode", {"Toggle", "Fullscreen", "Windowed"})}});
    c.push_back({"SetMouseCursor", {F("cursorTexture", K::Asset), F("hotSpot", K::Vector2)}});
    c.push_back(
        {"GetAxis",
         {E("axisName", {"Horizontal", "Vertical"}, true), F("axisRaw", K::Bool), F("outValue", K::Variable, true)}});
    // The key can be given as a keyCode from the list or as text in keyCodeName, so neither is
    // required. The KeyPressed handler has only keyCode and requires it.
    c.push_back({"GetKey",
                 {E("keyCode", KeyCodeNames()), F("keyCodeName", K::Text), E("keyQueryType", {"Down", "Up", "State"}),
                  F("outValue", K::Variable, true)}});
    c.push_back({"TesselPriorityIncrease", {}});
    c.push_back({"TesselPriorityDecrease", {}});
    c.push_back({"TesselPriorityReset", {}});
    c.push_back({"TesselPriorityCount", {F("outVar", K::Variable, true)}});

    // Sprites, objects, controls and audio.
    // A field naming objects of the "objects" section of the given kinds (for K::Variable and
    // K::Data: of the given variable types).
    const auto of = [](std::string_view name, K kind, std::vector<std::string_view> kinds, bool required = false) {
        return SceneFieldSpec{name, kind, required, std::move(kinds)};
    };
    // The kinds of kTouchable plus AudioSource: a sound can be spawned or destroyed but not
    // clicked or dragged. A new object kind has to be considered for both lists.
    const std::vector<std::string_view> anyObject = {"Sprite", "Image",  "Text",       "Button",
                                                     "Toggle", "Slider", "InputField", "AudioSource"};
    // _duration is K::Data, so a Float variable can supply it; the duration of FadeScreen is a
    // plain Float field.
    c.push_back({"FadeSprite",
                 {of("spriteRenderer", K::Object, {"Sprite"}, true), of("_duration", K::Data, {"Float"}),
                  F("_targetColor", K::Color), F("waitUntilFinished", K::Bool)}});
    c.push_back({"ShowSprite",
                 {of("spriteRenderer", K::Object, {"Sprite"}, true), of("_visible", K::Data, {"Boolean"}),
                  F("affectChildren", K::Bool)}});
    c.push_back({"SetSprite", {of("spriteRenderers", K::ObjectList, {"Sprite"}, true), F("sprite", K::Asset)}});
    c.push_back({"SetSpriteOrder", {of("targetSprites", K::ObjectList, {"Sprite"}, true), F("orderInLayer", K::Int)}});
    c.push_back({"SetUIImage", {of("images", K::ObjectList, {"Image"}, true), F("sprite", K::Asset)}});
    // Only the source object is required. Parent, position, rotation and the variable for the new
    // object are each optional.
    c.push_back({"SpawnObject",
                 {of("_sourceObject", K::Object, anyObject, true), of("_parentTransform", K::Object, anyObject),
                  of("_spawnPosition", K::Data, {"Vector2"}), of("_spawnRotation", K::Data, {"Float"}),
                  of("_newlySpawnedObject", K::Variable, {"Object"})}});
    c.push_back({"Destroy", {of("_targetGameObject", K::Object, anyObject, true), F("delay", K::Float)}});
    c.push_back({"SetSliderValue", {of("slider", K::Object, {"Slider"}, true), F("value", K::Float)}});
    c.push_back({"SetToggleState", {of("toggle", K::Object, {"Toggle"}, true), F("value", K::Bool)}});
    c.push_back({"GetToggleState",
                 {of("toggle", K::Object, {"Toggle"}, true), of("toggleState", K::Variable, {"Boolean"}, true)}});
    c.push_back({"PlayRandomSound",
                 {F("soundClip", K::AssetList, true), F("volume", K::Float), F("waitUntilFinished", K::Bool)}});
    // The field accepts only an AudioSource object, and the control must be named. The volumes and
    // the fade are optional whichever control is chosen.
    c.push_back({"ControlAudio",
                 {E("control", {"PlayOnce", "PlayLoop", "PauseLoop", "StopLoop", "ChangeVolume"}, true),
                  of("_audioSource", K::Object, {"AudioSource"}, true), F("startVolume", K::Float),
                  F("endVolume", K::Float), F("fadeDuration", K::Float), F("waitUntilFinished", K::Bool)}});

    // Clickable and draggable objects.
    c.push_back(
        {"SetClickable2D", {of("targetClickableObject", K::Object, kTouchable, true), F("activeState", K::Bool)}});
    c.push_back(
        {"SetDraggable2D", {of("targetDraggableObject", K::Object, kTouchable, true), F("activeState", K::Bool)}});

    // Camera paths and swipes.
    c.push_back({"StartSwipe",
                 {F("viewA", K::View, true), F("viewB", K::View, true), F("duration", K::Float),
                  F("speedMultiplier", K::Float), TargetCamera()}});
    // Has no fields, so a scene cannot say here which swipe or camera is meant.
    c.push_back({"StopSwipe", {}});

    // Text objects and language.
    c.push_back(
        {"Write",
         {F("textObject", K::Object, true), F("text", K::Text), F("description", K::Text), F("clearText", K::Bool),
          F("waitUntilFinished", K::Bool), E("textColor", {"Default", "SetVisible", "SetAlpha", "SetColor"}),
          F("setAlpha", K::Float), F("setColor", K::Color)}});
    // The text object is required but has no list of kinds, and text itself may be left out.
    // GetText requires both its object and the variable.
    c.push_back({"SetText", {F("targetTextObject", K::Object, true), F("text", K::Text)}});
    c.push_back({"GetText", {F("targetTextObject", K::Object, true), F("stringVariable", K::Variable, true)}});
    c.push_back({"SetLanguage", {F("_languageCode", K::Text, true)}});

    return c;
}

// Makes one optional Bool per name, in the order given. None is required, so a handler made of
// flags alone passes with no flag set.
std::vector<SceneFieldSpec> Flags(std::initializer_list<std::string_view> names) {
    std::vector<SceneFieldSpec> fields;
    for (std::string_view name : names)
        fields.push_back(F(name, K::Bool));
    return fields;
}

std::vector<SceneTypeSpec> MakeHandlers() {
    // Objects named by a handler are always required, in contrast to `of` in MakeCommands, which
    // leaves them optional unless told otherwise.
    const auto object = [](std::string_view name, std::vector<std::string_view> kinds) {
        return SceneFieldSpec{name, K::Object, true, std::move(kinds)};
    };
    // These two specs are copied into each drag handler that needs them. DragStarted and
    // DragCancelled take only the dragged object; DragEntered, DragExited and DragCompleted also
    // take the target, which Mouse uses as well.
    const auto draggable = object("draggableObject", kTouchable);
    const auto target = object("targetObject", kTouchable);
    return {{"GameStarted", {F("waitForFrames", K::Int)}},
            {"FlowchartEnabled", {}},
            {"MessageReceived", {F("message", K::Text, true)}},
            {"KeyPressed", {E("keyPressType", {"KeyDown", "KeyUp", "KeyRepeat"}), E("keyCode", KeyCodeNames(), true)}},
            {"ApplicationState", Flags({"focusGained", "focusLost", "pause", "resume", "quit"})},
            {"UpdateTick", Flags({"update", "fixedUpdate", "lateUpdate"})},
            {"ObjectClicked", {object("clickableObject", kTouchable), F("waitFrames", K::Int)}},
            {"DragStarted", {draggable}},
            {"DragCancelled", {draggable}},
            {"DragEntered", {draggable, target}},
            {"DragExited", {draggable, target}},
            {"DragCompleted", {draggable, target}},
            {"Mouse", Join({target}, Flags({"down", "drag", "enter", "exit", "over", "up", "click"}))},
            {"ButtonClicked", {object("targetButton", {"Button"})}},
            {"ToggleChanged",
             {object("targetToggle", {"Toggle"}), SceneFieldSpec{"toggleState", K::Variable, false, {"Boolean"}}}},
            {"EndEdit", {object("targetInputField", {"InputField"})}}};
}

// The size is written out by hand: one entry more than 27 does not compile, and one fewer leaves
// an empty pair at the end, so the number changes together with the list. Commands and events
// share the list, and an entry does not say which of the two it is.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kRefused{{
    {"CallMethod", "it calls code by name; scenes are data"},
    {"InvokeMethod", "it calls code by name; scenes are data"},
    {"InvokeEvent", "it calls code by name; scenes are data"},
    {"SavePoint", "story progress keeps its own resume point"},
    {"SavePointLoaded", "story progress keeps its own resume point"},
    {"PlayAnimState", "the engine has no animators"},
    {"SetAnimBool", "the engine has no animators"},
    {"SetAnimFloat", "the engine has no animators"},
    {"SetAnimInteger", "the engine has no animators"},
    {"SetAnimTrigger", "the engine has no animators"},
    {"ResetAnimTrigger", "the engine has no animators"},
    {"AnimatorState", "the engine has no animators"},
    {"AddForce2D", "the engine has no physics"},
    {"AddTorque2D", "the engine has no physics"},
    {"StopMotionRigidBody2D", "the engine has no physics"},
    {"Collision", "the engine has no physics"},
    {"Collision2D", "the engine has no physics"},
    {"Trigger", "the engine has no physics"},
    {"Trigger2D", "the engine has no physics"},
    {"CharacterControllerCollide", "the engine has no physics"},
    {"Particle", "the engine has no physics"},
    {"Render", "the engine has no render events"},
    {"SetSortingLayer", "the engine has no render layers for scenes"},
    {"TransformProperty", "the engine has no transform changes for scenes"},
    {"TransformChanged", "the engine has no transform changes for scenes"},
    {"Vector3Fields", "the engine has no transform changes for scenes"},
    {"ReadTextFile", "scenes read no files"},
}};

// Runs after the lists are complete, so Index sees the final fields of each spec; fields added
// later would not be covered. Returning the parameter moves the vector, and the indexed specs are
// not copied.
std::vector<SceneTypeSpec> Indexed(std::vector<SceneTypeSpec> specs) {
    for (SceneTypeSpec& spec : specs)
        spec.Index();
    return specs;
}

} // namespace

// Built once, on the first call, and never changed afterwards. The specs therefore stay at the
// same addresses, and pointers into the list, such as those FindCommand hands out, remain valid
// while the program runs.
const std::vector<SceneTypeSpec>& SceneCommandSchema::Commands() {
    static const std::vector<SceneTypeSpec> commands = Indexed(MakeCommands());
    return commands;
}

const std::vector<SceneTypeSpec>& SceneCommandSchema::Handlers() {
    static const std::vector<SceneTypeSpec> handlers = Indexed(MakeHandlers());
    return handlers;
}

const SceneTypeSpec* SceneCommandSchema::FindCommand(std::string_view type) {
    // Asked once or twice for every command of every scene read.
    static const SceneNameTable<const SceneTypeSpec*> byType = [] {
        SceneNameTable<const SceneTypeSpec*> table;
        // The table holds pointers into the list of Commands, not copies, which works because that
        // list is never resized. Calling Commands here also completes the list before the table.
        for (const SceneTypeSpec& spec : Commands())
            table.Insert(spec.type, &spec);
        return table;
    }();
    // Find returns a pointer to the stored pointer, or null for an unknown type, so the result is
    // tested before it is followed.
    const SceneTypeSpec* const* spec = byType.Find(type);
    return spec ? *spec : nullptr;
}

// Compares the type with the 16 handlers one after the other and returns null when none matches.
// The pointer leads into the static list, so the caller does not own it.
const SceneTypeSpec* SceneCommandSchema::FindHandler(std::string_view type) {
    for (const SceneTypeSpec& spec : Handlers()) {
        if (spec.type == type)
            return &spec;
    }
    return nullptr;
}

// An empty result means only that the name is not on the refused list. A misspelt type and a
// supported one both give it, so FindCommand or FindHandler has to tell those two apart.
std::string_view SceneCommandSchema::RefusalReason(std::string_view type) {
    for (const auto& [name, reason] : kRefused) {
        if (name == type)
            return reason;
    }
    return {};
}

} // namespace Engine
