/*
 * Converts a branching story in JSON into the text of a scene. Convert parses the model into a
 * JsonTree and an Exporter walks it: variables first, then the ids of the blocks, then each block
 * through Compile, which writes commands and splits a block wherever its path branches at a menu.
 * Finished blocks gather in mBlocks, and Run joins them with the speakers and variables into one
 * text at the end. That order matters, since commands are checked against variables and ids read
 * before. Export wraps Convert with file reading and writing and turns exceptions into an error
 * text.
 */
#include "tools/content/StoryExport.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>
#include <unordered_set>

#include "engine/scenefile/JsonTextPosition.h"
#include "engine/scenefile/JsonTree.h"
#include "runtime/JsonSyntax.h"
#include "tools/content/ContentError.h"

namespace Content {

namespace {

namespace fs = std::filesystem;
using Engine::JsonTree;
using Node = JsonTree::Node;

// The scene is written as text straight away: a story of 100,000 lines would otherwise be a
// tree of millions of small objects first.
using Runtime::JsonSyntax::AppendQuoted;

// One command's members, written as they are added.
class CommandText {
public:
    // The object's life is the command's braces: the constructor opens them and the destructor
    // closes them, so no other command may be written to the same text while one is alive. The
    // comma depends on whether the text is empty, so each command list needs a string of its own.
    CommandText(std::string& out, std::int32_t id, const char* type) : mOut(out) {
        if (!mOut.empty())
            mOut += ',';
        mOut += "{\"itemId\":";
        mOut += std::to_string(id);
        Text("type", type);
    }
    ~CommandText() { mOut += '}'; }
    CommandText(const CommandText&) = delete;
    CommandText& operator=(const CommandText&) = delete;

    void Text(const char* name, std::string_view value) {
        Name(name);
        AppendQuoted(mOut, value);
    }
    void Bool(const char* name, bool value) {
        Name(name);
        mOut += value ? "true" : "false";
    }
    // json goes in unquoted and must already be valid JSON, such as the output of Scalar.
    void Literal(const char* name, std::string_view json) {
        Name(name);
        mOut += json;
    }

private:
    void Name(const char* name) {
        mOut += ",\"";
        mOut += name;
        mOut += "\":";
    }
    std::string& mOut;
};

// Holds the state of one conversion. Ids, block texts and variables pile up as it runs, so Run is
// good for one call, and the tree must outlive the object because mBlockIds holds views of its
// text.
class Exporter {
public:
    Exporter(const JsonTree& model, std::string file) : mModel(model), mFile(std::move(file)) {}

    std::string Run() {
        if (!mModel.At(0).IsObject() || TextOr(0, "format") != "synthetic-story/1")
            Fail("format", "expected \"synthetic-story/1\"");
        // Needed before the blocks: Set and Placeholders look names up in mTypes.
        ReadVariables();
        const std::uint32_t list = Member(0, "blocks");
        if (!mModel.At(list).IsArray())
            Fail("blocks", "expected a list");
        std::vector<std::uint32_t> blocks;
        // The ids are all collected before any block is compiled, because an exit may name a block
        // further down.
        ForItems(list, [&](std::uint32_t block) {
            blocks.push_back(block);
            mBlockIds.insert(Text(block, "id"));
        });
        const std::string_view start = Text(0, "start");
        if (!mBlockIds.count(start))
            Fail("start", "unknown block \"" + std::string(start) + "\"");
        // The start block comes first and carries the start handler.
        for (const std::uint32_t block : blocks)
            if (Text(block, "id") == start)
                ExportBlock(block, true);
        for (const std::uint32_t block : blocks)
            if (Text(block, "id") != start)
                ExportBlock(block, false);
        // Written only if an exit with a null target was met while compiling, hence after the
        // blocks.
        if (mNeedsEnd)
            mBlocks.push_back({mNextId++, kEndBlock, false, {}});

        std::string scene;
        std::size_t size = 4096;
        for (const BlockText& block : mBlocks)
            size += block.commands.size() + block.name.size() + 64;
        scene.reserve(size);
        scene += "{\"format\":\"mirelo-scene/1\",\"name\":";
        AppendQuoted(scene, StoryExport::kSceneName);
        scene += ",\"characters\":[";
        bool first = true;
        // Compile fills mSpeakers, so this part has to wait until the blocks are compiled. The set
        // gives each name once, in sorted order.
        for (const std::string_view name : mSpeakers) {
            scene += first ? "{\"name\":" : ",{\"name\":";
            AppendQuoted(scene, name);
            scene += ",\"nameText\":";
            AppendQuoted(scene, name);
            scene += '}';
            first = false;
        }
        scene += "],\"sayDialogs\":[{\"name\":\"SayDialog\",\"writingSpeed\":0,\"punctuationPause\":0}]";
        scene += ",\"menuDialogs\":[{\"name\":\"MenuDialog\",\"buttons\":12,\"timer\":false}]";
        scene += ",\"flowchart\":{\"name\":\"Flowchart\",\"localizationId\":";
        AppendQuoted(scene, StoryExport::kSceneName);
        scene += ",\"autoProgress\":true,\"variables\":[";
        scene += mVariables;
        scene += "],\"blocks\":[";
        first = true;
        for (BlockText& block : mBlocks) {
            if (!first)
                scene += ',';
            first = false;
            scene += "{\"itemId\":";
            scene += std::to_string(block.id);
            scene += ",\"blockName\":";
            AppendQuoted(scene, block.name);
            if (block.start)
                scene += ",\"handler\":{\"type\":\"GameStarted\",\"waitForFrames\":1}";
            scene += ",\"commands\":[";
            scene += block.commands;
            scene += "]}";
            std::string().swap(block.commands); // the scene text takes its place
        }
        scene += "]}}";
        return scene;
    }

private:
    static constexpr const char* kEndBlock = "The End";

    struct BlockText {
        std::int32_t id = 0;
        std::string name;
        bool start = false;
        std::string commands; // the members of its list, comma-separated
    };
    using Then = std::function<void(std::string&)>;

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw ContentError(mFile, "field \"" + field + "\": " + message);
    }
    // Gives 0 when the member is absent, which cannot be mistaken for a member because node 0 is
    // the root.
    std::uint32_t Find(std::uint32_t object, const char* name) const { return mModel.Member(object, name); }
    std::uint32_t Member(std::uint32_t object, const char* name) const {
        const std::uint32_t at = mModel.At(object).IsObject() ? Find(object, name) : 0;
        if (!at)
            Fail(name, "missing");
        return at;
    }
    std::string_view Text(std::uint32_t object, const char* name) const {
        const Node& value = mModel.At(Member(object, name));
        if (!value.IsString())
            Fail(name, "expected text");
        return value.Text();
    }
    // Absent and non-text members both give an empty view, so an item without a kind reaches the
    // unknown kind error in Compile.
    std::string_view TextOr(std::uint32_t object, const char* name) const {
        const std::uint32_t at = Find(object, name);
        return at && mModel.At(at).IsString() ? mModel.At(at).Text() : std::string_view();
    }
    // The items of a list member; none when absent.
    std::uint32_t ListOr(std::uint32_t object, const char* name) const {
        const std::uint32_t at = mModel.At(object).IsObject() ? Find(object, name) : 0;
        return at && mModel.At(at).IsArray() ? at : 0;
    }
    template <class Fn>
    void ForItems(std::uint32_t list, Fn&& fn) const {
        if (!list)
            return;
        // Children follow their list node directly, and Next steps over a whole subtree to the
        // sibling.
        std::uint32_t at = list + 1;
        for (std::uint32_t i = 0; i < mModel.At(list).size; ++i) {
            fn(at);
            at = mModel.Next(at);
        }
    }
    std::uint32_t Item(std::uint32_t list, std::uint32_t index) const {
        // Walks from the front, so the cost grows with index. An index equal to the list's size
        // gives the position just past the list, which Compile asks for when nothing is left but
        // never reads.
        std::uint32_t at = list + 1;
        for (std::uint32_t i = 0; i < index; ++i)
            at = mModel.Next(at);
        return at;
    }
    // A scalar of the model as JSON text.
    std::string Scalar(std::uint32_t at, const char* field) const {
        const Node& value = mModel.At(at);
        switch (value.kind) {
        case JsonTree::Kind::True: return "true";
        case JsonTree::Kind::False: return "false";
        case JsonTree::Kind::Integer: return std::to_string(value.integer);
        case JsonTree::Kind::Number: {
            char buffer[32];
            // to_chars writes the shortest text that reads back as the same double, whatever the
            // locale, and 32 characters are enough for it.
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.number);
            return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
        }
        case JsonTree::Kind::String: {
            std::string out;
            AppendQuoted(out, value.Text());
            return out;
        }
        default: Fail(field, "expected a boolean, number or text");
        }
    }

    void ReadVariables() {
        ForItems(Member(0, "variables"), [&](std::uint32_t variable) {
            const std::string_view name = Text(variable, "name");
            const std::string_view type = Text(variable, "type");
            if (type != "int" && type != "bool" && type != "string")
                Fail("variables", "unknown type \"" + std::string(type) + "\" of \"" + std::string(name) + "\"");
            const char* ours = type == "int" ? "Integer" : type == "bool" ? "Boolean" : "String";
            AddVariable(name, ours, Scalar(Member(variable, "init"), "init"));
        });
        // Added with these defaults unless the model declared them itself: empty text, 0 and true.
        const std::pair<const char*, const char*> story[] = {
            {"nombre", "String"}, {"pronoun", "Integer"}, {"upright", "Boolean"}};
        for (const auto& [key, type] : story) {
            if (!mTypes.count(key))
                AddVariable(key, type,
                            std::string_view(type) == "String"    ? "\"\""
                            : std::string_view(type) == "Integer" ? "0"
                                                                  : "true");
        }
    }
    void AddVariable(std::string_view key, const char* type, const std::string& value) {
        mTypes[std::string(key)] = type;
        if (!mVariables.empty())
            mVariables += ',';
        mVariables += "{\"key\":";
        AppendQuoted(mVariables, key);
        mVariables += ",\"type\":\"";
        mVariables += type;
        mVariables += "\",\"value\":";
        mVariables += value;
        mVariables += '}';
    }

    // The counter runs over the whole export, so split names do not repeat: "intro~1", "intro~2",
    // then "shop~3".
    std::string NewBlockName(std::string_view base) { return std::string(base) + "~" + std::to_string(++mSplits); }

    // Looks from item `from` onwards and into both sides of an if, at any depth. Choices need no
    // look, since a menu already settles it.
    bool HoldsMenu(std::uint32_t items, std::uint32_t from = 0) const {
        bool holds = false;
        std::uint32_t index = 0;
        ForItems(items, [&](std::uint32_t item) {
            if (holds || index++ < from)
                return;
            const std::string_view kind = TextOr(item, "kind");
            holds = kind == "menu" ||
                    (kind == "if" && (HoldsMenu(ListOr(item, "then")) || HoldsMenu(ListOr(item, "else"))));
        });
        return holds;
    }

    // Appends the commands of `items` (from `from` on) to `out`; at a menu (or an if holding
    // one) the rest goes to a new block and `then` (the commands that finish the block) moves there.
    void Compile(std::uint32_t items, std::uint32_t from, std::string& out, const std::string& base, const Then& then) {
        // An absent list (0) counts as empty, so the call goes straight on to `then`.
        const std::uint32_t count = items ? mModel.At(items).size : 0;
        std::uint32_t item = items ? Item(items, from) : 0;
        for (std::uint32_t i = from; i < count; ++i, item = mModel.Next(item)) {
            const std::string_view kind = TextOr(item, "kind");
            if (kind == "line") {
                const std::string_view speaker = Text(item, "speaker");
                const std::string text = Placeholders(Text(item, "text"));
                CommandText say(out, mNextId++, "Say");
                mSpeakers.insert(std::string(speaker));
                say.Text("character", speaker);
                say.Text("storyText", text);
                say.Bool("waitForClick", false);
                say.Bool("fadeWhenDone", false);
            } else if (kind == "set") {
                Set(item, out);
            } else if (kind == "if" && !(HoldsMenu(ListOr(item, "then")) || HoldsMenu(ListOr(item, "else")))) {
                // Without a menu inside, both sides stay in this block between If and End. They
                // get no `then`, because the loop carries on with the next item after End.
                If(Member(item, "cond"), out);
                Compile(ListOr(item, "then"), 0, out, base, nullptr);
                const std::uint32_t otherwise = ListOr(item, "else");
                if (otherwise && mModel.At(otherwise).size > 0) {
                    CommandText(out, mNextId++, "Else");
                    Compile(otherwise, 0, out, base, nullptr);
                }
                CommandText(out, mNextId++, "End");
            } else if (kind == "if" || kind == "menu") {
                // The rest of these items (and what finishes the block) follows every branch: copied
                // into each when it holds no menu of its own, else its own block that each calls.
                Then callRest;
                // For a block "intro" of menu, line, menu with two choices each, the rest from the
                // line on becomes "intro~1"; the second menu's choices take ~2 and ~3 and the
                // first menu's ~4 and ~5. Were the rest copied instead, five menus in a row with
                // three choices each would have the last one compiled 81 times.
                if (!HoldsMenu(items, i + 1)) {
                    callRest = [this, items, i, base, then](std::string& commands) {
                        Compile(items, i + 1, commands, base, then);
                    };
                } else {
                    const std::string rest = NewBlockName(base);
                    std::string restCommands;
                    // The rest takes over `then`, so the branches only have to call it.
                    Compile(items, i + 1, restCommands, base, then);
                    mBlocks.push_back({mNextId++, rest, false, std::move(restCommands)});
                    callRest = [this, rest](std::string& commands) { Call(rest, commands); };
                }
                if (kind == "menu") {
                    const std::uint32_t choices = Member(item, "choices");
                    ForItems(choices, [&](std::uint32_t choice) {
                        // Each choice becomes a block of its own, compiled into its own string and
                        // finished by callRest; the Menu command opens after that and only names
                        // it.
                        const std::string target = NewBlockName(base);
                        std::string body;
                        Compile(ListOr(choice, "body"), 0, body, base, callRest);
                        mBlocks.push_back({mNextId++, target, false, std::move(body)});
                        CommandText menu(out, mNextId++, "Menu");
                        menu.Text("text", Text(choice, "text"));
                        menu.Text("targetBlock", target);
                    });
                } else {
                    // Both sides become blocks, even an absent else, since that path has to go on
                    // with the rest as well.
                    If(Member(item, "cond"), out);
                    Branch(ListOr(item, "then"), base, callRest, out);
                    CommandText(out, mNextId++, "Else");
                    Branch(ListOr(item, "else"), base, callRest, out);
                    CommandText(out, mNextId++, "End");
                }
                // callRest has already dealt with the items after this one and with `then`, so
                // going on would write them twice.
                return;
            } else {
                Fail("kind", "unknown item kind \"" + std::string(kind) + "\"");
            }
        }
        // Null only for a list written in place inside an If. Otherwise this ends the path with
        // the exits or the rest.
        if (then)
            then(out);
    }

    // The side goes into a new block and `out` only gets the Call, so a menu inside it does not
    // stand between If and End.
    void Branch(std::uint32_t items, const std::string& base, const Then& then, std::string& out) {
        const std::string name = NewBlockName(base);
        std::string commands;
        Compile(items, 0, commands, base, then);
        mBlocks.push_back({mNextId++, name, false, std::move(commands)});
        Call(name, out);
    }

    // The called block holds everything left on this path, so nothing needs to follow the Call.
    void Call(const std::string& block, std::string& out) {
        CommandText call(out, mNextId++, "Call");
        call.Text("targetBlock", block);
        call.Text("callMode", "Stop");
    }

    void ExportBlock(std::uint32_t block, bool isStart) {
        const std::string id(Text(block, "id"));
        const std::uint32_t exitList = Member(block, "exits");
        // Handed down as `then`, so it runs for each path that finishes the block, and the exit
        // menus may be written in several split blocks.
        const Then exits = [this, exitList, id](std::string& out) {
            ForItems(exitList, [&](std::uint32_t exit) {
                const std::string_view text = Text(exit, "text");
                const std::uint32_t target = Member(exit, "target");
                CommandText menu(out, mNextId++, "Menu");
                menu.Text("text", text);
                // A null target leads to the closing block; others must name a block of the model.
                if (mModel.At(target).kind == JsonTree::Kind::Null) {
                    mNeedsEnd = true;
                    menu.Text("targetBlock", kEndBlock);
                } else {
                    if (!mModel.At(target).IsString() || !mBlockIds.count(mModel.At(target).Text()))
                        Fail("exits", "block \"" + id + "\" exits to unknown block \"" +
                                          std::string(mModel.At(target).Text()) + "\"");
                    menu.Text("targetBlock", mModel.At(target).Text());
                }
            });
        };
        // Compile appends split blocks to mBlocks, which can move its elements, so the place is
        // kept as an index and not a reference. Pushing first also puts the block ahead of its
        // splits, and the start block at the head of the list.
        const std::size_t at = mBlocks.size();
        mBlocks.push_back({mNextId++, id, isStart, {}});
        std::string commands;
        Compile(Member(block, "body"), 0, commands, id, exits);
        mBlocks[at].commands = std::move(commands);
    }

    void Set(std::uint32_t item, std::string& out) {
        const std::string_view var = Text(item, "var");
        const std::string_view op = Text(item, "op");
        if (!mTypes.count(std::string(var)))
            Fail("var", "unknown variable \"" + std::string(var) + "\"");
        // A toggle has no operand, so its value is neither required nor written.
        const std::string value = op != "toggle" ? Scalar(Member(item, "value"), "value") : std::string();
        CommandText set(out, mNextId++, "SetVariable");
        set.Text("variable", var);
        set.Text("setOperator", op == "add" ? "Add" : op == "sub" ? "Subtract" : op == "toggle" ? "Negate" : "Assign");
        if (op != "toggle")
            set.Literal("value", value);
    }

    void If(std::uint32_t cond, std::string& out) {
        static const std::map<std::string, std::string, std::less<>> kCompare = {
            {">", "GreaterThan"},       {"<", "LessThan"}, {">=", "GreaterThanOrEquals"},
            {"<=", "LessThanOrEquals"}, {"==", "Equals"},  {"!=", "NotEquals"}};
        const auto op = kCompare.find(Text(cond, "cmp"));
        if (op == kCompare.end())
            Fail("cmp", "unknown comparison \"" + std::string(Text(cond, "cmp")) + "\"");
        const std::string_view var = Text(cond, "var");
        const std::string value = Scalar(Member(cond, "value"), "value");
        CommandText command(out, mNextId++, "If");
        command.Text("variable", var);
        command.Text("compareOperator", op->second);
        command.Literal("value", value);
    }

    // "{var}" placeholders become "{$var}".
    std::string Placeholders(std::string_view text) const {
        std::string out;
        out.reserve(text.size() + 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{') {
                const std::size_t close = text.find('}', i);
                // With a variable gold, "{gold} coins" becomes "{$gold} coins". Braces around an
                // unknown name, or never closed, are copied as they are.
                if (close != std::string_view::npos && mTypes.count(std::string(text.substr(i + 1, close - i - 1)))) {
                    out += "{$";
                    out += text.substr(i + 1, close - i - 1);
                    out += '}';
                    i = close;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    const JsonTree& mModel;
    std::string mFile;
    std::string mVariables;
    std::map<std::string, std::string, std::less<>> mTypes;
    std::unordered_set<std::string_view> mBlockIds;
    std::set<std::string, std::less<>> mSpeakers;
    std::vector<BlockText> mBlocks;
    // Shared by blocks and commands, so an itemId occurs once in the scene's flowchart.
    std::int32_t mNextId = 1;
    int mSplits = 0;
    bool mNeedsEnd = false;
};

} // namespace

std::string StoryExport::Convert(std::string_view modelText, const std::string& file) {
    JsonTree model;
    if (!model.Parse(modelText))
        throw ContentError(file, "malformed JSON at " + Engine::JsonTextPosition(modelText, model.ErrorOffset() + 1) +
                                     ": " + model.Error());
    return Exporter(model, file).Run();
}

bool StoryExport::Export(const fs::path& model, const fs::path& out, std::string& error) {
    try {
        const std::string scene = Convert(ReadFileBytes(model, model.string()), model.string());
        fs::path temp = out;
        // The text goes to a temporary file next to the target and is renamed over it when
        // complete, so a failed write leaves the old scene in place. The process id keeps two runs
        // at once from sharing the file.
        temp += ".tmp-" + std::to_string(::getpid());
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << scene << "\n";
            if (!file)
                throw ContentError(out.string(), "cannot write file");
        }
        // The stream has been closed by the end of the scope above, so the text is out of its
        // buffer before the rename.
        fs::rename(temp, out);
        return true;
    } catch (const std::exception& fault) {
        error = fault.what();
        return false;
    }
}

} // namespace Content
