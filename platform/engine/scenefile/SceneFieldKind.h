#pragma once

namespace Engine {

// What a command or handler field of a scene file holds, as the checks see it.
enum class SceneFieldKind {
    Text,
    Int,
    Float,
    Bool,
    Vector2,       // [x, y]
    Color,         // "#rrggbb" or "#rrggbbaa"
    Enum,          // one of the field's names
    Value,         // a literal of the type of the command's "variable"
    Block,         // a block name of this flowchart
    Label,         // a Label key of the command's own block
    Character,     // a character of this scene
    Position,      // a position of the command's stage (or the first stage)
    Portraits,     // portrait names of the command's character
    View,          // a view of this scene
    Stage,         // a stage of this scene
    SayDialog,     // a say dialog of this scene
    MenuDialog,    // a menu dialog of this scene
    Variable,      // a variable key of this flowchart (of one of the types in `names`, when given)
    Object,        // any named object of this scene (views, characters, stages, dialogs, objects)
    ObjectList,    // a list of those
    Asset,         // a content path
    AssetList,     // a list of content paths
    Scene,         // a scene name the game knows
    Data,          // a literal of the type in `names`, or the key of a variable of that type
    Curve,         // a list of [time, value] keys
    ValueVariable, // a variable key of the type of the command's "variable"
};

} // namespace Engine
