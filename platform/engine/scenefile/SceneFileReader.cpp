#include "engine/scenefile/SceneFileReader.h"

#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/scenefile/JsonTextPosition.h"
#include "engine/scenefile/SceneCommandSchema.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// The one fault that refuses the file; `where` names block and command.
struct SceneFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw SceneFault(where.empty() ? message : where + ": " + message);
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string FieldAt(std::string_view name) { return "field " + Quote(name); }

bool IsInt32(const Json& value) {
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

bool IsColor(const Json& value) {
    if (!value.is_string())
        return false;
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

bool IsVector2(const Json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

bool ValueFits(const std::string& type, const Json& value) {
    if (type == "Boolean")
        return value.is_boolean();
    if (type == "Integer")
        return IsInt32(value);
    if (type == "Float")
        return value.is_number();
    return value.is_string();
}

std::string TypeWord(const std::string& type) {
    if (type == "Boolean")
        return "a boolean";
    if (type == "Integer")
        return "a 32-bit integer";
    if (type == "Float")
        return "a number";
    return "text";
}

// Members of an object, refusing any the caller does not name.
class Members {
public:
    Members(const Json& object, std::string where, std::set<std::string_view> allowed)
        : mObject(object), mWhere(std::move(where)) {
        if (!object.is_object())
            Fail(mWhere, "expected an object");
        for (const auto& [key, value] : object.items()) {
            if (!allowed.count(key))
                Fail(mWhere, "unknown " + FieldAt(key));
        }
    }
    const Json* Find(const char* name) const {
        const auto it = mObject.find(name);
        return it == mObject.end() ? nullptr : &*it;
    }
    std::string Text(const char* name, bool required, std::string fallback = {}) const {
        const Json* value = Find(name);
        if (!value) {
            if (required)
                Fail(mWhere, "missing " + FieldAt(name));
            return fallback;
        }
        if (!value->is_string())
            Fail(mWhere, FieldAt(name) + ": expected text");
        return value->get<std::string>();
    }
    std::int32_t Int(const char* name, bool required, std::int32_t fallback = 0) const {
        const Json* value = Find(name);
        if (!value) {
            if (required)
                Fail(mWhere, "missing " + FieldAt(name));
            return fallback;
        }
        if (!IsInt32(*value))
            Fail(mWhere, FieldAt(name) + ": expected a 32-bit integer");
        return value->get<std::int32_t>();
    }
    float Float(const char* name, float fallback) const {
        const Json* value = Find(name);
        if (!value)
            return fallback;
        if (!value->is_number())
            Fail(mWhere, FieldAt(name) + ": expected a number");
        return value->get<float>();
    }
    bool Bool(const char* name, bool fallback) const {
        const Json* value = Find(name);
        if (!value)
            return fallback;
        if (!value->is_boolean())
            Fail(mWhere, FieldAt(name) + ": expected a boolean");
        return value->get<bool>();
    }
    const Json& Array(const char* name) const {
        static const Json empty = Json::array();
        const Json* value = Find(name);
        if (!value)
            return empty;
        if (!value->is_array())
            Fail(mWhere, FieldAt(name) + ": expected a list");
        return *value;
    }
    const std::string& Where() const { return mWhere; }

private:
    const Json& mObject;
    std::string mWhere;
};

class Reader {
public:
    Reader(std::string_view file, const SceneCheckContext& context) : mFile(file), mContext(context) {}

    SceneDocument Read(Json& root) {
        const Members top(
            root, "",
            {"format", "name", "flowchart", "characters", "stages", "views", "sayDialogs", "menuDialogs", "objects"});
        const std::string format = top.Text("format", false, std::string(SceneFileReader::kFormat));
        if (format != SceneFileReader::kFormat)
            Fail("", FieldAt("format") + ": unknown format " + Quote(format));
        mDoc.name = top.Text("name", true);
        ReadContent(top);
        const Json* flowchart = top.Find("flowchart");
        if (!flowchart)
            Fail("", "missing " + FieldAt("flowchart"));
        const Members chart(*flowchart, "flowchart", {"name", "localizationId", "autoProgress", "variables", "blocks"});
        mDoc.flowchartName = chart.Text("name", false, "Flowchart");
        mDoc.localizationId = chart.Text("localizationId", false);
        mDoc.autoProgress = chart.Bool("autoProgress", false);
        ReadVariables(chart.Array("variables"));
        ReadBlocks(const_cast<Json&>(chart.Array("blocks")));
        for (std::size_t b = 0; b < mDoc.blocks.size(); ++b)
            CheckBlock(mDoc.blocks[b], chart.Array("blocks")[b]);
        CheckStart();
        return std::move(mDoc);
    }

private:
    template <class T, class Fn>
    void ReadNamed(const Members& top, const char* section, std::vector<T>& out, std::set<std::string_view> fields,
                   Fn&& fill) {
        const Json& list = top.Array(section);
        std::set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Members item(list[i], std::string(section) + "[" + std::to_string(i) + "]", fields);
            T entry;
            entry.name = item.Text("name", true);
            const std::string where = std::string(section) + " " + Quote(entry.name);
            if (!names.insert(entry.name).second)
                Fail(where, "duplicate name");
            fill(item, entry, where);
            mObjects.insert(entry.name);
            out.push_back(std::move(entry));
        }
    }

    void CheckAsset(const std::string& where, std::string_view field, const std::string& path) {
        if (path.empty())
            return;
        if (path.rfind("Assets/", 0) != 0)
            Fail(where, FieldAt(field) + ": content path " + Quote(path) + " must begin with \"Assets/\"");
        if (mContext.assetExists && !mContext.assetExists(path))
            Fail(where, FieldAt(field) + ": missing asset " + Quote(path));
    }

    void ReadContent(const Members& top) {
        ReadNamed(top, "characters", mDoc.characters,
                  {"name", "nameText", "nameColor", "portraitsFace", "portraits", "soundEffect", "sayDialog"},
                  [&](const Members& item, SceneDocument::Character& c, const std::string& where) {
                      c.nameText = item.Text("nameText", false, c.name);
                      c.nameColor = item.Text("nameColor", false, c.nameColor);
                      if (!IsColor(c.nameColor))
                          Fail(where, FieldAt("nameColor") + ": expected \"#rrggbb\" or \"#rrggbbaa\"");
                      c.portraitsFace = item.Text("portraitsFace", false, c.portraitsFace);
                      if (c.portraitsFace != "Left" && c.portraitsFace != "Right" && c.portraitsFace != "Front")
                          Fail(where, FieldAt("portraitsFace") + ": expected Left, Right or Front");
                      c.soundEffect = item.Text("soundEffect", false);
                      CheckAsset(where, "soundEffect", c.soundEffect);
                      c.sayDialog = item.Text("sayDialog", false);
                      std::set<std::string> portraitNames;
                      const Json& portraits = item.Array("portraits");
                      for (std::size_t p = 0; p < portraits.size(); ++p) {
                          const Members portrait(portraits[p], where + ", portraits[" + std::to_string(p) + "]",
                                                 {"name", "layers"});
                          SceneDocument::Portrait entry;
                          entry.name = portrait.Text("name", true);
                          if (!portraitNames.insert(entry.name).second)
                              Fail(portrait.Where(), "duplicate portrait " + Quote(entry.name));
                          for (const Json& layer : portrait.Array("layers")) {
                              if (!layer.is_string())
                                  Fail(portrait.Where(), FieldAt("layers") + ": expected content paths");
                              entry.layers.push_back(layer.get<std::string>());
                              CheckAsset(portrait.Where(), "layers", entry.layers.back());
                          }
                          if (entry.layers.empty())
                              Fail(portrait.Where(), FieldAt("layers") + ": a portrait needs at least one layer");
                          c.portraits.push_back(std::move(entry));
                      }
                  });
        ReadNamed(top, "stages", mDoc.stages, {"name", "positions", "dimPortraits", "fadeDuration", "moveDuration"},
                  [&](const Members& item, SceneDocument::Stage& s, const std::string& where) {
                      s.dimPortraits = item.Bool("dimPortraits", false);
                      s.fadeDuration = item.Float("fadeDuration", s.fadeDuration);
                      s.moveDuration = item.Float("moveDuration", s.moveDuration);
                      std::set<std::string> names;
                      const Json& positions = item.Array("positions");
                      for (std::size_t p = 0; p < positions.size(); ++p) {
                          const Members position(positions[p], where + ", positions[" + std::to_string(p) + "]",
                                                 {"name", "x", "y"});
                          SceneDocument::Position entry{position.Text("name", true), position.Float("x", 0),
                                                        position.Float("y", 0)};
                          if (!names.insert(entry.name).second)
                              Fail(position.Where(), "duplicate position " + Quote(entry.name));
                          s.positions.push_back(std::move(entry));
                      }
                  });
        ReadNamed(top, "views", mDoc.views, {"name", "x", "y", "viewSize", "sprite"},
                  [&](const Members& item, SceneDocument::View& v, const std::string& where) {
                      v.x = item.Float("x", 0);
                      v.y = item.Float("y", 0);
                      v.viewSize = item.Float("viewSize", v.viewSize);
                      if (v.viewSize <= 0)
                          Fail(where, FieldAt("viewSize") + ": must be above 0");
                      v.sprite = item.Text("sprite", false);
                      CheckAsset(where, "sprite", v.sprite);
                  });
        ReadNamed(top, "sayDialogs", mDoc.sayDialogs, {"name", "writingSpeed", "punctuationPause"},
                  [](const Members& item, SceneDocument::Dialog& d, const std::string&) {
                      d.writingSpeed = item.Float("writingSpeed", d.writingSpeed);
                      d.punctuationPause = item.Float("punctuationPause", d.punctuationPause);
                  });
        ReadNamed(top, "menuDialogs", mDoc.menuDialogs, {"name", "buttons", "timer"},
                  [&](const Members& item, SceneDocument::Dialog& d, const std::string& where) {
                      d.buttons = item.Int("buttons", false, d.buttons);
                      if (d.buttons < 1 || d.buttons > 12)
                          Fail(where, FieldAt("buttons") + ": expected 1 to 12");
                      d.timer = item.Bool("timer", true);
                  });
        ReadNamed(top, "objects", mDoc.objects, {"name", "active", "tag", "sprite"},
                  [&](const Members& item, SceneDocument::Object& o, const std::string& where) {
                      o.active = item.Bool("active", true);
                      o.tag = item.Text("tag", false);
                      o.sprite = item.Text("sprite", false);
                      CheckAsset(where, "sprite", o.sprite);
                  });
        for (const auto& character : mDoc.characters) {
            if (!character.sayDialog.empty() && !FindNamed(mDoc.sayDialogs, character.sayDialog))
                Fail("characters " + Quote(character.name),
                     FieldAt("sayDialog") + ": unknown say dialog " + Quote(character.sayDialog));
        }
    }

    template <class T>
    static const T* FindNamed(const std::vector<T>& list, std::string_view name) {
        for (const T& entry : list) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    void ReadVariables(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Members item(list[i], "variables[" + std::to_string(i) + "]", {"key", "scope", "type", "value"});
            SceneDocument::Variable v;
            v.key = item.Text("key", true);
            const std::string where = "variable " + Quote(v.key);
            if (v.key.empty())
                Fail(item.Where(), FieldAt("key") + ": must not be empty");
            if (mVariables.count(v.key))
                Fail(where, "duplicate key");
            v.scope = item.Text("scope", false, "Private");
            if (v.scope != "Private" && v.scope != "Public" && v.scope != "Global")
                Fail(where, FieldAt("scope") + ": expected Private, Public or Global");
            v.type = item.Text("type", true);
            if (v.type != "Boolean" && v.type != "Integer" && v.type != "Float" && v.type != "String")
                Fail(where, FieldAt("type") + ": expected Boolean, Integer, Float or String");
            if (const Json* value = item.Find("value")) {
                if (!ValueFits(v.type, *value))
                    Fail(where, FieldAt("value") + ": expected " + TypeWord(v.type));
                v.value = *value;
            } else {
                v.value = v.type == "Boolean" ? Json(false) : v.type == "String" ? Json("") : Json(0);
            }
            mVariables[v.key] = v.type;
            mDoc.variables.push_back(std::move(v));
        }
        const std::pair<const char*, const char*> required[] = {
            {"nombre", "String"}, {"pronoun", "Integer"}, {"upright", "Boolean"}};
        for (const auto& [key, type] : required) {
            const auto it = mVariables.find(key);
            if (it == mVariables.end())
                Fail("flowchart", "missing variable " + Quote(key) + " (" + type + ")");
            if (it->second != type)
                Fail("variable " + Quote(key), FieldAt("type") + ": must be " + type);
        }
    }

    void UseId(std::int32_t id, const std::string& where) {
        if (id < 0)
            Fail(where, FieldAt("itemId") + ": ids are 0 or more");
        if (!mIds.insert(id).second)
            Fail(where, FieldAt("itemId") + ": duplicate id " + std::to_string(id));
    }

    void ReadBlocks(Json& list) {
        std::set<std::string> names;
        for (std::size_t b = 0; b < list.size(); ++b) {
            const Members item(list[b], "blocks[" + std::to_string(b) + "]",
                               {"itemId", "blockName", "description", "handler", "commands"});
            SceneDocument::Block block;
            block.blockName = item.Text("blockName", true);
            block.itemId = item.Int("itemId", true);
            const std::string where = BlockWhere(block);
            if (block.blockName.empty())
                Fail(where, FieldAt("blockName") + ": must not be empty");
            if (!names.insert(block.blockName).second)
                Fail(where, "duplicate block name");
            mBlockNames.insert(block.blockName);
            UseId(block.itemId, where);
            block.description = item.Text("description", false);
            if (const Json* handler = item.Find("handler"))
                block.handler = ReadHandler(const_cast<Json&>(*handler), where);
            Json& commands = const_cast<Json&>(item.Array("commands"));
            block.commands.reserve(commands.size());
            for (std::size_t c = 0; c < commands.size(); ++c)
                block.commands.push_back(ReadCommand(commands[c], where, c));
            mDoc.blocks.push_back(std::move(block));
        }
    }

    static std::string BlockWhere(const SceneDocument::Block& block) {
        return "block " + Quote(block.blockName) + " (itemId " + std::to_string(block.itemId) + ")";
    }

    static std::string CommandWhere(const std::string& blockWhere, std::size_t index, std::int32_t id,
                                    std::string_view type) {
        return blockWhere + ", command " + std::to_string(index) + " (itemId " +
               (id < 0 ? std::string("none") : std::to_string(id)) + ", " +
               (type.empty() ? "no type" : std::string(type)) + ")";
    }

    SceneDocument::Handler ReadHandler(Json& value, const std::string& blockWhere) {
        const std::string where = blockWhere + ", handler";
        if (!value.is_object())
            Fail(where, "expected an object");
        SceneDocument::Handler handler;
        const auto type = value.find("type");
        if (type == value.end() || !type->is_string())
            Fail(where, "missing " + FieldAt("type"));
        handler.type = type->get<std::string>();
        const SceneTypeSpec* spec = SceneCommandSchema::FindHandler(handler.type);
        if (!spec) {
            const std::string_view reason = SceneCommandSchema::RefusalReason(handler.type);
            Fail(where, reason.empty()
                            ? "unknown handler type " + Quote(handler.type)
                            : "handler type " + Quote(handler.type) + " is not supported: " + std::string(reason));
        }
        handler.fields = ReadFields(value, *spec, where, {"type"});
        return handler;
    }

    SceneDocument::Command ReadCommand(Json& value, const std::string& blockWhere, std::size_t index) {
        SceneDocument::Command command;
        if (!value.is_object())
            Fail(CommandWhere(blockWhere, index, -1, ""), "expected an object");
        if (const auto type = value.find("type"); type != value.end() && type->is_string())
            command.type = type->get<std::string>();
        if (const auto id = value.find("itemId"); id != value.end() && IsInt32(*id))
            command.itemId = id->get<std::int32_t>();
        const std::string where = CommandWhere(blockWhere, index, command.itemId, command.type);
        if (command.type.empty())
            Fail(where, "missing " + FieldAt("type"));
        if (!value.contains("itemId"))
            Fail(where, "missing " + FieldAt("itemId"));
        if (!IsInt32(value["itemId"]))
            Fail(where, FieldAt("itemId") + ": expected a 32-bit integer");
        UseId(command.itemId, where);
        const SceneTypeSpec* spec = SceneCommandSchema::FindCommand(command.type);
        if (!spec) {
            const std::string_view reason = SceneCommandSchema::RefusalReason(command.type);
            Fail(where, reason.empty()
                            ? "unknown command type " + Quote(command.type)
                            : "command type " + Quote(command.type) + " is not supported: " + std::string(reason));
        }
        if (const auto enabled = value.find("enabled"); enabled != value.end()) {
            if (!enabled->is_boolean())
                Fail(where, FieldAt("enabled") + ": expected a boolean");
            command.enabled = enabled->get<bool>();
        }
        command.fields = ReadFields(value, *spec, where, {"type", "itemId", "enabled"});
        return command;
    }

    // Names and value types; references are resolved once every block is known.
    // The values move out of the parsed tree: a scene is read once.
    static Json ReadFields(Json& value, const SceneTypeSpec& spec, const std::string& where,
                           std::set<std::string_view> reserved) {
        Json fields = Json::object();
        for (auto&& [key, member] : value.items()) {
            if (reserved.count(key))
                continue;
            const SceneFieldSpec* field = spec.Field(key);
            if (!field)
                Fail(where, "unknown " + FieldAt(key));
            if (!KindFits(*field, member))
                Fail(where, FieldAt(key) + ": expected " + KindWord(*field));
            fields[key] = std::move(member);
        }
        for (const SceneFieldSpec& field : spec.fields) {
            if (field.required && !fields.contains(field.name))
                Fail(where, "missing " + FieldAt(field.name));
        }
        return fields;
    }

    static bool KindFits(const SceneFieldSpec& field, const Json& value) {
        switch (field.kind) {
        case SceneFieldKind::Int: return IsInt32(value);
        case SceneFieldKind::Float: return value.is_number();
        case SceneFieldKind::Bool: return value.is_boolean();
        case SceneFieldKind::Vector2: return IsVector2(value);
        case SceneFieldKind::Color: return IsColor(value);
        case SceneFieldKind::Enum:
            if (!value.is_string())
                return false;
            for (std::string_view name : field.names) {
                if (name == value.get<std::string>())
                    return true;
            }
            return false;
        case SceneFieldKind::Value: return value.is_boolean() || value.is_number() || value.is_string();
        case SceneFieldKind::Portraits:
        case SceneFieldKind::ObjectList:
        case SceneFieldKind::AssetList:
            if (!value.is_array())
                return false;
            for (const Json& item : value) {
                if (!item.is_string())
                    return false;
            }
            return true;
        default: return value.is_string();
        }
    }

    static std::string KindWord(const SceneFieldSpec& field) {
        switch (field.kind) {
        case SceneFieldKind::Int: return "a 32-bit integer";
        case SceneFieldKind::Float: return "a number";
        case SceneFieldKind::Bool: return "a boolean";
        case SceneFieldKind::Vector2: return "[x, y]";
        case SceneFieldKind::Color: return "\"#rrggbb\" or \"#rrggbbaa\"";
        case SceneFieldKind::Enum: {
            std::string names;
            for (std::string_view name : field.names)
                names += (names.empty() ? "" : ", ") + std::string(name);
            return "one of " + names;
        }
        case SceneFieldKind::Value: return "a boolean, number or text";
        case SceneFieldKind::Portraits:
        case SceneFieldKind::ObjectList:
        case SceneFieldKind::AssetList: return "a list of names";
        default: return "text";
        }
    }

    void CheckBlock(SceneDocument::Block& block, const Json& source) {
        const std::string blockWhere = BlockWhere(block);
        std::set<std::string> labels;
        for (const auto& command : block.commands) {
            if (command.type == "Label")
                labels.insert(command.fields.value("key", ""));
        }
        struct Open {
            std::string type;
            bool sawElse = false;
        };
        std::vector<Open> open;
        std::int32_t pricedIndex = -1;
        for (std::size_t i = 0; i < block.commands.size(); ++i) {
            SceneDocument::Command& command = block.commands[i];
            const SceneTypeSpec& spec = *SceneCommandSchema::FindCommand(command.type);
            const std::string where = CommandWhere(blockWhere, i, command.itemId, command.type);
            // Nesting, and the indent of every command.
            if (spec.nesting == SceneTypeSpec::Nesting::Continues) {
                if (open.empty() || open.back().type != "If")
                    Fail(where, command.type + " outside an If section");
                if (open.back().sawElse)
                    Fail(where, command.type + " after the Else of its section");
                open.back().sawElse = command.type == "Else";
                command.indentLevel = std::int32_t(open.size()) - 1;
            } else if (spec.nesting == SceneTypeSpec::Nesting::Closes) {
                if (open.empty())
                    Fail(where, "End without an open If or While");
                open.pop_back();
                command.indentLevel = std::int32_t(open.size());
            } else {
                command.indentLevel = std::int32_t(open.size());
                if (spec.nesting == SceneTypeSpec::Nesting::Opens)
                    open.push_back({command.type});
            }
            if (command.type == "Break") {
                bool inLoop = false;
                for (const Open& section : open)
                    inLoop = inLoop || section.type == "While";
                if (!inLoop)
                    Fail(where, "Break outside a While loop");
            }
            if (spec.isChoice && !command.fields.contains("targetBlock"))
                Fail(where, "missing " + FieldAt("targetBlock") + ": a choice needs a target block");
            if (spec.isPriced) {
                if (pricedIndex >= 0)
                    Fail(where, "a second priced choice in this block (command " + std::to_string(pricedIndex) +
                                    " is one); a block holds one paid choice");
                pricedIndex = std::int32_t(i);
                const std::int32_t tier = command.fields["pricingTier"].get<std::int32_t>();
                if (tier < 0 || (mContext.pricingTierCount >= 0 && tier >= mContext.pricingTierCount))
                    Fail(where, FieldAt("pricingTier") + ": tier " + std::to_string(tier) +
                                    " is outside the price table" +
                                    (mContext.pricingTierCount >= 0
                                         ? " (0 to " + std::to_string(mContext.pricingTierCount - 1) + ")"
                                         : std::string()));
            }
            if (spec.isChoice && command.fields.contains("URPointWeightTier") && mContext.pointTierCount >= 0) {
                const std::string tier = command.fields["URPointWeightTier"].get<std::string>();
                const std::int32_t index = tier == "Low" ? 0 : tier == "Medium" ? 1 : 2;
                if (index >= mContext.pointTierCount)
                    Fail(where, FieldAt("URPointWeightTier") + ": tier " + Quote(tier) +
                                    " is outside the point table (" + std::to_string(mContext.pointTierCount) +
                                    " tiers)");
            }
            CheckReferences(command, spec, where, labels);
        }
        if (!open.empty())
            Fail(blockWhere, "the " + open.back().type + " section is not closed by End");
        (void)source;
    }

    void CheckReferences(const SceneDocument::Command& command, const SceneTypeSpec& spec, const std::string& where,
                         const std::set<std::string>& labels) {
        const Json& f = command.fields;
        for (const auto& [key, value] : f.items()) {
            const SceneFieldSpec& field = *spec.Field(key);
            const auto text = [&] { return value.is_string() ? value.get<std::string>() : std::string(); };
            const auto unknown = [&](const char* what, const std::string& name) {
                Fail(where, FieldAt(key) + ": unknown " + what + " " + Quote(name));
            };
            switch (field.kind) {
            case SceneFieldKind::Block:
                if (!mBlockNames.count(text()))
                    unknown("block", text());
                break;
            case SceneFieldKind::Label:
                if (!text().empty() && !labels.count(text()))
                    unknown("label", text());
                break;
            case SceneFieldKind::Character:
                if (!FindNamed(mDoc.characters, text()))
                    unknown("character", text());
                break;
            case SceneFieldKind::View:
                if (!FindNamed(mDoc.views, text()))
                    unknown("view", text());
                break;
            case SceneFieldKind::Stage:
                if (!FindNamed(mDoc.stages, text()))
                    unknown("stage", text());
                break;
            case SceneFieldKind::SayDialog:
                if (!FindNamed(mDoc.sayDialogs, text()))
                    unknown("say dialog", text());
                break;
            case SceneFieldKind::MenuDialog:
                if (!FindNamed(mDoc.menuDialogs, text()))
                    unknown("menu dialog", text());
                break;
            case SceneFieldKind::Variable:
                if (!mVariables.count(text()))
                    unknown("variable", text());
                break;
            case SceneFieldKind::Object:
                if (!mObjects.count(text()))
                    unknown("object", text());
                break;
            case SceneFieldKind::ObjectList:
                for (const Json& item : value) {
                    if (!mObjects.count(item.get<std::string>()))
                        unknown("object", item.get<std::string>());
                }
                break;
            case SceneFieldKind::Asset: CheckAsset(where, key, text()); break;
            case SceneFieldKind::AssetList:
                for (const Json& item : value)
                    CheckAsset(where, key, item.get<std::string>());
                break;
            case SceneFieldKind::Scene:
                if (mContext.sceneExists && !mContext.sceneExists(text()))
                    unknown("scene", text());
                break;
            case SceneFieldKind::Position: {
                const SceneDocument::Stage* stage = f.contains("stage")
                                                        ? FindNamed(mDoc.stages, f["stage"].get<std::string>())
                                                        : (mDoc.stages.empty() ? nullptr : &mDoc.stages.front());
                if (!stage)
                    Fail(where, FieldAt(key) + ": the scene has no stage");
                if (!FindNamed(stage->positions, text()))
                    Fail(where, FieldAt(key) + ": stage " + Quote(stage->name) + " has no position " + Quote(text()));
                break;
            }
            case SceneFieldKind::Portraits: {
                if (!f.contains("character"))
                    Fail(where, FieldAt(key) + ": portraits need a character");
                const auto* character = FindNamed(mDoc.characters, f["character"].get<std::string>());
                for (const Json& item : value) {
                    if (!FindNamed(character->portraits, item.get<std::string>()))
                        Fail(where, FieldAt(key) + ": character " + Quote(character->name) + " has no portrait " +
                                        Quote(item.get<std::string>()));
                }
                break;
            }
            case SceneFieldKind::Value: {
                const auto variable = mVariables.find(f["variable"].get<std::string>());
                if (variable != mVariables.end() && !ValueFits(variable->second, value))
                    Fail(where, FieldAt(key) + ": expected " + TypeWord(variable->second) + " for variable " +
                                    Quote(variable->first));
                break;
            }
            default: break;
            }
        }
        if (command.type == "Call" && f.contains("startLabel")) {
            const SceneDocument::Block* target = mDoc.FindBlock(f["targetBlock"].get<std::string>());
            bool found = false;
            for (const auto& other : target->commands)
                found = found || (other.type == "Label" && other.fields.value("key", "") == f["startLabel"]);
            if (!found)
                Fail(where, FieldAt("startLabel") + ": block " + Quote(target->blockName) + " has no label " +
                                Quote(f["startLabel"].get<std::string>()));
        }
        if (command.type == "OpenURL") {
            const std::string url = f["url"].get<std::string>();
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("mailto:", 0) != 0)
                Fail(where, FieldAt("url") + ": only http, https and mailto addresses open");
        }
    }

    void CheckStart() {
        for (const auto& block : mDoc.blocks) {
            if (block.handler && (block.handler->type == "GameStarted" || block.handler->type == "FlowchartEnabled"))
                return;
        }
        Fail("flowchart", "no block has a start handler (GameStarted or FlowchartEnabled)");
    }

    std::string mFile;
    const SceneCheckContext& mContext;
    SceneDocument mDoc;
    std::map<std::string, std::string> mVariables; // key -> type
    std::set<std::string> mObjects;
    std::set<std::int32_t> mIds;
    std::set<std::string, std::less<>> mBlockNames;
};

} // namespace

SceneReadResult SceneFileReader::Read(std::string_view text, std::string_view file, const SceneCheckContext& context) {
    SceneReadResult result;
    const std::string prefix = std::string(file) + ": ";
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        const auto cut = what.find(": ", what.find("parse error"));
        result.error = prefix + "malformed JSON at " + JsonTextPosition(text, error.byte) + ": " +
                       (cut == std::string::npos ? what : what.substr(cut + 2));
        return result;
    }
    try {
        result.document = Reader(file, context).Read(root);
    } catch (const SceneFault& fault) {
        result.error = prefix + fault.what();
    } catch (const Json::exception& fault) {
        result.error = prefix + "malformed scene: " + fault.what();
    }
    return result;
}

} // namespace Engine
