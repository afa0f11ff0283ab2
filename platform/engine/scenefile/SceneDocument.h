#pragma once
// A story scene as read from its file: the flowchart (variables, blocks, commands) and the
// scene's named content (characters, stages, views, dialogs, objects). Command and handler
// fields keep their file values; the schema (SceneCommandSchema) has checked their names and
// types. Field texts, fields, lists and the blocks' commands live in the document's store.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenefile/SceneFields.h"
#include "engine/scenefile/SceneStore.h"

namespace Engine {

struct SceneDocument {
    struct Variable {
        std::string key;
        std::string scope = "Private"; // Private, Public, Global
        std::string type;              // Boolean, Integer, Float, String
        SceneValue value;              // of that type
    };
    struct Handler {
        std::string type;
        SceneFields fields;
    };
    struct Command {
        std::int32_t itemId = -1;
        std::string_view type; // the schema's own spelling
        bool enabled = true;
        std::int32_t indentLevel = 0; // computed from If/While/ElseIf/Else/End
        SceneFields fields;
    };
    struct Block {
        std::int32_t itemId = -1;
        std::string blockName;
        std::string description;
        std::optional<Handler> handler;
        std::span<Command> commands; // in the store
    };
    struct Portrait {
        std::string name;
        std::vector<std::string> layers; // content paths, drawn in order
    };
    struct Character {
        std::string name;
        std::string nameText;
        std::string nameColor = "#ffffff";
        std::string portraitsFace = "Front";
        std::vector<Portrait> portraits;
        std::string soundEffect;
        std::string sayDialog;
    };
    struct Position {
        std::string name;
        float x = 0;
        float y = 0;
    };
    struct Stage {
        std::string name;
        std::vector<Position> positions;
        bool dimPortraits = false;
        float fadeDuration = 0.5f;
        float moveDuration = 1.0f;
    };
    struct View {
        std::string name;
        float x = 0;
        float y = 0;
        float viewSize = 0.5f;
        std::string sprite; // content path; none for a view without a picture
    };
    struct Dialog {
        std::string name;
        std::int32_t buttons = 6; // option buttons of a menu dialog
        bool timer = true;        // a menu dialog's timer slider
        float writingSpeed = 60;  // a say dialog's characters per second; 0 writes at once
        float punctuationPause = 0.25f;
        bool fitTextWithImage = true;   // a say dialog narrows its text beside its character image
        bool closeOtherDialogs = false; // a say dialog's line deactivates the other say dialogs
    };
    // Kept for the scene's 2-D input components; the object builder does not read them.
    struct Clickable2D {
        bool clickEnabled = true;
        std::string hoverCursor; // content path
        bool useEventSystem = true;
    };
    struct Draggable2D {
        bool dragEnabled = true;
        bool returnOnCancelled = true;
        bool returnOnCompleted = true;
        float returnDuration = 1;
        std::string hoverCursor; // content path
        bool useEventSystem = true;
    };
    struct Object {
        std::string name;
        std::string kind = "Sprite"; // Sprite, Image, Text, Button, Toggle, Slider, InputField, AudioSource, Camera
        bool active = true;
        std::string tag;
        std::string sprite;
        float x = 0;
        float y = 0;
        std::optional<std::int32_t> order; // sorting order of the object's own canvas
        std::string parent;                // an object listed before this one
        std::string text;
        std::string color = "#ffffff";
        bool isOn = false;
        float value = 0;
        float minValue = 0;
        float maxValue = 1;
        std::string clip; // content path
        float volume = 1;
        bool loop = false;
        float size = 5;  // a Camera's orthographic size: half the height it shows, in world units
        float depth = 0; // a Camera's draw order: higher over lower, the main camera at 0
        std::optional<Clickable2D> clickable2D;
        std::optional<Draggable2D> draggable2D;
    };
    // A text shorthand of the scene's lines (a CustomTag of the story engine).
    struct CustomTag {
        std::string name;
        std::string tagStartSymbol; // never empty
        std::string tagEndSymbol;
        std::string replaceTagStartWith;
        std::string replaceTagEndWith;
        bool enabled = true;
    };
    // A story scene component on an object of its own: "TitleCard" (with the object whose
    // button it is, if any), "NoWhereView" or "StoryBackButtonEnabler".
    struct Component {
        std::string name;
        std::string type;
        std::string titleCardBtn; // an object of the scene's "objects"
    };

    // Field texts, fields and list items; shared by copies, so their views stay valid.
    std::shared_ptr<SceneStore> store = std::make_shared<SceneStore>();
    std::string name;
    std::string flowchartName = "Flowchart";
    std::string localizationId;
    bool autoProgress = false;
    std::vector<Variable> variables;
    std::vector<Block> blocks;
    std::vector<Character> characters;
    std::vector<Stage> stages;
    std::vector<View> views;
    std::vector<Dialog> sayDialogs;
    std::vector<Dialog> menuDialogs;
    std::vector<Object> objects;
    std::vector<CustomTag> customTags;
    std::vector<Component> components;

    const Block* FindBlock(std::string_view blockName) const {
        for (const Block& block : blocks) {
            if (block.blockName == blockName)
                return &block;
        }
        return nullptr;
    }
};

} // namespace Engine
