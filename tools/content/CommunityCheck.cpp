/*
 * Validates a community record, given as JSON or as a string holding JSON, and stops at the first
 * fault with a ContentError. Run gathers the template ids first, then passes the entries of both
 * item lists to ItemFault, which checks the members in a fixed order. The rule helpers return a
 * fault text, or nothing when the value passes, and Run adds the list, position and title to it.
 * Text differs: it throws by itself when a member has the wrong type.
 */
#include "tools/content/CommunityCheck.h"

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "runtime/DateTime.h"
#include "runtime/Uri.h"
#include "tools/content/ContentError.h"

namespace Content {

namespace {

using Json = nlohmann::json;
using Fault = std::optional<std::string>;

constexpr const char* kFile = "title-data.json";

// A missing member and an explicit null both count as absent; the caller decides whether absence
// is a fault.
std::optional<std::string> Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw ContentError(kFile, std::string("community_info: \"") + key + "\" must be a string");
    return it->get<std::string>();
}

// Whitespace alone counts as blank, so a date of "  " skips the date check while a title of "  "
// is a fault.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

Fault DisplayTextFault(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    // The unsigned type lets bytes from 128 up compare above 127; as signed chars they would be
    // negative and pass.
    for (const unsigned char c : *text)
        if (c > 127)
            return "String contains non-ASCII characters";
    if (std::isspace(static_cast<unsigned char>(text->front())) ||
        std::isspace(static_cast<unsigned char>(text->back())))
        return "String contains extra space at beginning or end";
    return std::nullopt;
}

Fault PathFault(const std::optional<std::string>& path) {
    if (auto fault = DisplayTextFault(path))
        return fault;
    if (path && path->find(' ') != std::string::npos)
        return "string contains one or more spaces";
    return std::nullopt;
}

// The text must be present, since it is dereferenced unchecked; ItemFault calls this only once
// IsBlank has returned false.
bool IsDate(const std::optional<std::string>& text) {
    Runtime::DateTime value;
    return Runtime::DateTime::TryParse(
        *text, value, Runtime::DateTimeStyles::AssumeUniversal | Runtime::DateTimeStyles::AdjustToUniversal);
}

Fault ItemFault(const Json& item, const std::set<std::string>& templates) {
    if (!item.is_object())
        return "an item must be an object";
    const auto start = Text(item, "start_date");
    const auto end = Text(item, "end_date");
    if (!IsBlank(start) && !IsDate(start))
        return "Invalid start date format";
    if (!IsBlank(end) && !IsDate(end))
        return "Invalid end date format";
    const int type = item.value("type", 0);
    if (type < 1 || type > 3)
        return "Invalid community item type";
    if (IsBlank(Text(item, "title")))
        return "Missing title(event ID)";
    if (auto fault = DisplayTextFault(Text(item, "message")))
        return *fault + " (Message String)";
    if (auto fault = PathFault(Text(item, "image_path")))
        return *fault + " (Image Path)";
    // The backend answers with its own address in place of "{backend}".
    auto uri = Text(item, "uri");
    // Only a leading "{backend}" (9 characters) is replaced, in a local copy used just for this
    // check, so "{backend}/news" can pass as an absolute address. The fault below reads the member
    // again to quote it as written.
    if (uri && uri->rfind("{backend}", 0) == 0)
        uri = "http://127.0.0.1" + uri->substr(9);
    if (!uri || !Runtime::Uri::IsWellFormedAbsolute(*uri))
        return "URL(" + Text(item, "uri").value_or("") + ") malformed";
    const bool useTemplate = item.value("popup_use_template_message", false);
    const auto popupMessage = Text(item, "popup_message");
    // With a template, popup_message holds a template id instead of display text, so the text
    // rules are skipped and the id is looked up further down.
    if (!useTemplate)
        if (auto fault = DisplayTextFault(popupMessage))
            return fault;
    for (const char* key : {"popup_title", "popup_button_text"})
        if (auto fault = DisplayTextFault(Text(item, key)))
            return fault;
    if (auto fault = PathFault(Text(item, "popup_image_path")))
        return fault;
    if (useTemplate && !templates.count(popupMessage.value_or("")))
        return "Template text for key " + popupMessage.value_or("") + " not found";
    return std::nullopt;
}

} // namespace

void CommunityCheck::Run(const Json& value) {
    Json record = value;
    if (value.is_string()) {
        // Exceptions are off for this parse: bad text comes back as a discarded value, which is
        // then reported under the file name.
        record = Json::parse(value.get<std::string>(), nullptr, false);
        if (record.is_discarded())
            throw ContentError(kFile, "community_info: not JSON");
    }
    if (!record.is_object())
        throw ContentError(kFile, "community_info must be an object");
    std::set<std::string> templates;
    if (const auto it = record.find("templateMessages"); it != record.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                templates.insert(entry["id"].get<std::string>());
    for (const char* list : {"comItems", "fallbackItems"}) {
        const auto it = record.find(list);
        if (it == record.end())
            continue;
        if (!it->is_array())
            throw ContentError(kFile, std::string("community_info: \"") + list + "\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i)
            if (const auto fault = ItemFault((*it)[i], templates)) {
                const auto& item = (*it)[i];
                // The title is added only when it can be read, because the fault may be that the
                // item is no object. Positions count from 0: comItems[2] "Gala" is the third item.
                const std::string title = item.is_object() && item.contains("title") && item["title"].is_string()
                                              ? " \"" + item["title"].get<std::string>() + "\""
                                              : std::string();
                throw ContentError(kFile, std::string("community_info: ") + list + "[" + std::to_string(i) + "]" +
                                              title + ": " + *fault);
            }
    }
}

} // namespace Content
