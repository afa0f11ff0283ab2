#include "tools/content/StoryExport.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

namespace fs = std::filesystem;

class Exporter {
public:
    Exporter(const Json& model, std::string file) : mModel(model), mFile(std::move(file)) {}

    Json Run() {
        if (mModel.value("format", "") != "synthetic-story/1")
            Fail("format", "expected \"synthetic-story/1\"");
        ReadVariables();
        Json blocks = Json::array();
        mBlocks = &blocks;
        const Json& list = Member(mModel, "blocks");
        for (const Json& block : list) {
            const std::string id = Text(block, "id");
            mBlockIds.insert(id);
        }
        const std::string start = Text(mModel, "start");
        if (!mBlockIds.count(start))
            Fail("start", "unknown block \"" + start + "\"");
        // The start block comes first and carries the start handler.
        std::vector<const Json*> ordered;
        for (const Json& block : list)
            if (Text(block, "id") == start)
                ordered.push_back(&block);
        for (const Json& block : list)
            if (Text(block, "id") != start)
                ordered.push_back(&block);
        for (const Json* block : ordered)
            ExportBlock(*block, Text(*block, "id") == start);
        if (mNeedsEnd)
            blocks.push_back(Block(kEndBlock, Json::array()));
        Json characters = Json::array();
        for (const std::string& name : mSpeakers)
            characters.push_back({{"name", name}, {"nameText", name}});
        Json scene = Json::object();
        scene["format"] = "mirelo-scene/1";
        scene["name"] = StoryExport::kSceneName;
        scene["characters"] = characters;
        scene["sayDialogs"] = Json::array({{{"name", "SayDialog"}, {"writingSpeed", 0}, {"punctuationPause", 0}}});
        scene["menuDialogs"] = Json::array({{{"name", "MenuDialog"}, {"buttons", 12}, {"timer", false}}});
        scene["flowchart"] = {{"name", "Flowchart"},
                              {"localizationId", StoryExport::kSceneName},
                              {"autoProgress", true},
                              {"variables", mVariables},
                              {"blocks", blocks}};
        return scene;
    }

private:
    static constexpr const char* kEndBlock = "The End";

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ContentError(mFile, "field \"" + field + "\": " + message);
    }
    const Json& Member(const Json& object, const char* name) const {
        if (!object.is_object() || !object.contains(name))
            Fail(name, "missing");
        return object[name];
    }
    std::string Text(const Json& object, const char* name) const {
        const Json& value = Member(object, name);
        if (!value.is_string())
            Fail(name, "expected text");
        return value.get<std::string>();
    }

    void ReadVariables() {
        for (const Json& variable : Member(mModel, "variables")) {
            const std::string name = Text(variable, "name");
            const std::string type = Text(variable, "type");
            const std::string ours = type == "int" ? "Integer" : type == "bool" ? "Boolean" : "String";
            if (type != "int" && type != "bool" && type != "string")
                Fail("variables", "unknown type \"" + type + "\" of \"" + name + "\"");
            mTypes[name] = ours;
            mVariables.push_back({{"key", name}, {"type", ours}, {"value", variable["init"]}});
        }
        const std::pair<const char*, const char*> story[] = {
            {"nombre", "String"}, {"pronoun", "Integer"}, {"upright", "Boolean"}};
        for (const auto& [key, type] : story) {
            if (!mTypes.count(key)) {
                mTypes[key] = type;
                mVariables.push_back({{"key", key},
                                      {"type", type},
                                      {"value", std::string(type) == "String"    ? Json("")
                                                : std::string(type) == "Integer" ? Json(0)
                                                                                 : Json(true)}});
            }
        }
    }

    Json Block(const std::string& name, Json commands) {
        Json block = {{"itemId", mNextId++}, {"blockName", name}, {"commands", std::move(commands)}};
        return block;
    }
    Json Command(const char* type) { return {{"itemId", mNextId++}, {"type", type}}; }

    std::string NewBlockName(const std::string& base) { return base + "~" + std::to_string(++mSplits); }

    static bool HoldsMenu(const Json& items) {
        for (const Json& item : items) {
            const std::string kind = item.value("kind", "");
            if (kind == "menu")
                return true;
            if (kind == "if" &&
                (HoldsMenu(item.value("then", Json::array())) || HoldsMenu(item.value("else", Json::array()))))
                return true;
        }
        return false;
    }

    // Appends the commands of `items` to `out`; at a menu (or an if holding one) the rest goes
    // to a new block and `then` (the commands that finish the block) moves there.
    void Compile(const Json& items, std::size_t from, Json& out, const std::string& base,
                 const std::function<void(Json&)>& then) {
        for (std::size_t i = from; i < items.size(); ++i) {
            const Json& item = items[i];
            const std::string kind = item.value("kind", "");
            if (kind == "line") {
                Json say = Command("Say");
                const std::string speaker = Text(item, "speaker");
                mSpeakers.insert(speaker);
                say["character"] = speaker;
                say["storyText"] = Placeholders(Text(item, "text"));
                say["waitForClick"] = false;
                say["fadeWhenDone"] = false;
                out.push_back(std::move(say));
            } else if (kind == "set") {
                out.push_back(Set(item));
            } else if (kind == "if" && !HoldsMenu(Json::array({item}))) {
                out.push_back(If(item["cond"]));
                Compile(item["then"], 0, out, base, nullptr);
                if (!item["else"].empty()) {
                    out.push_back(Command("Else"));
                    Compile(item["else"], 0, out, base, nullptr);
                }
                out.push_back(Command("End"));
            } else if (kind == "if" || kind == "menu") {
                // The rest of these items (and what finishes the block) follows every branch: copied
                // into each when it holds no menu of its own, else its own block that each calls.
                std::function<void(Json&)> callRest;
                Json restItems = Json::array();
                for (std::size_t r = i + 1; r < items.size(); ++r)
                    restItems.push_back(items[r]);
                if (!HoldsMenu(restItems)) {
                    callRest = [this, &items, i, base, then](Json& commands) {
                        Compile(items, i + 1, commands, base, then);
                    };
                } else {
                    const std::string rest = NewBlockName(base);
                    Json restCommands = Json::array();
                    Compile(items, i + 1, restCommands, base, then);
                    mBlocks->push_back(Block(rest, std::move(restCommands)));
                    callRest = [this, rest](Json& commands) { commands.push_back(Call(rest)); };
                }
                if (kind == "menu") {
                    for (const Json& choice : Member(item, "choices")) {
                        const std::string target = NewBlockName(base);
                        Json body = Json::array();
                        Compile(choice["body"], 0, body, base, callRest);
                        mBlocks->push_back(Block(target, std::move(body)));
                        Json menu = Command("Menu");
                        menu["text"] = Text(choice, "text");
                        menu["targetBlock"] = target;
                        out.push_back(std::move(menu));
                    }
                } else {
                    out.push_back(If(item["cond"]));
                    out.push_back(Branch(item["then"], base, callRest));
                    out.push_back(Command("Else"));
                    out.push_back(Branch(item["else"], base, callRest));
                    out.push_back(Command("End"));
                }
                return;
            } else {
                Fail("kind", "unknown item kind \"" + kind + "\"");
            }
        }
        if (then)
            then(out);
    }

    Json Branch(const Json& items, const std::string& base, const std::function<void(Json&)>& then) {
        const std::string name = NewBlockName(base);
        Json commands = Json::array();
        Compile(items, 0, commands, base, then);
        mBlocks->push_back(Block(name, std::move(commands)));
        return Call(name);
    }

    Json Call(const std::string& block) {
        Json call = Command("Call");
        call["targetBlock"] = block;
        call["callMode"] = "Stop";
        return call;
    }

    void ExportBlock(const Json& block, bool isStart) {
        const std::string id = Text(block, "id");
        Json commands = Json::array();
        const auto exits = [this, &block, id](Json& out) {
            for (const Json& exit : Member(block, "exits")) {
                Json menu = Command("Menu");
                menu["text"] = Text(exit, "text");
                if (exit["target"].is_null()) {
                    mNeedsEnd = true;
                    menu["targetBlock"] = kEndBlock;
                } else {
                    const std::string target = exit["target"].get<std::string>();
                    if (!mBlockIds.count(target))
                        Fail("exits", "block \"" + id + "\" exits to unknown block \"" + target + "\"");
                    menu["targetBlock"] = target;
                }
                out.push_back(std::move(menu));
            }
        };
        Json head = Block(id, Json::array());
        if (isStart)
            head["handler"] = {{"type", "GameStarted"}, {"waitForFrames", 1}};
        const std::size_t at = mBlocks->size();
        mBlocks->push_back(head);
        Compile(Member(block, "body"), 0, commands, id, exits);
        (*mBlocks)[at]["commands"] = std::move(commands);
    }

    Json Set(const Json& item) {
        const std::string var = Text(item, "var");
        const std::string op = Text(item, "op");
        if (!mTypes.count(var))
            Fail("var", "unknown variable \"" + var + "\"");
        Json set = Command("SetVariable");
        set["variable"] = var;
        set["setOperator"] = op == "add" ? "Add" : op == "sub" ? "Subtract" : op == "toggle" ? "Negate" : "Assign";
        if (op != "toggle")
            set["value"] = item["value"];
        return set;
    }

    Json If(const Json& cond) {
        static const std::map<std::string, std::string> kCompare = {
            {">", "GreaterThan"},       {"<", "LessThan"}, {">=", "GreaterThanOrEquals"},
            {"<=", "LessThanOrEquals"}, {"==", "Equals"},  {"!=", "NotEquals"}};
        const auto op = kCompare.find(Text(cond, "cmp"));
        if (op == kCompare.end())
            Fail("cmp", "unknown comparison \"" + Text(cond, "cmp") + "\"");
        Json command = Command("If");
        command["variable"] = Text(cond, "var");
        command["compareOperator"] = op->second;
        command["value"] = cond["value"];
        return command;
    }

    // "{var}" placeholders become "{$var}".
    std::string Placeholders(const std::string& text) const {
        std::string out;
        out.reserve(text.size() + 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{') {
                const std::size_t close = text.find('}', i);
                if (close != std::string::npos && mTypes.count(text.substr(i + 1, close - i - 1))) {
                    out += "{$" + text.substr(i + 1, close - i - 1) + "}";
                    i = close;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    const Json& mModel;
    std::string mFile;
    Json mVariables = Json::array();
    std::map<std::string, std::string> mTypes;
    std::set<std::string> mBlockIds;
    std::set<std::string> mSpeakers;
    Json* mBlocks = nullptr;
    std::int32_t mNextId = 1;
    int mSplits = 0;
    bool mNeedsEnd = false;
};

} // namespace

Json StoryExport::Convert(const Json& model, const std::string& file) { return Exporter(model, file).Run(); }

bool StoryExport::Export(const fs::path& model, const fs::path& out, std::string& error) {
    try {
        const Json scene = Convert(JsonFile::Read(model, model.string()), model.string());
        fs::path temp = out;
        temp += ".tmp-" + std::to_string(::getpid());
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << scene.dump(1) << "\n";
            if (!file)
                throw ContentError(out.string(), "cannot write file");
        }
        fs::rename(temp, out);
        return true;
    } catch (const std::exception& fault) {
        error = fault.what();
        return false;
    }
}

} // namespace Content
