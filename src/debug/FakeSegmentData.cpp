#include "debug/FakeSegmentData.h"

#include "core/app/ApplicationManager.h"
#include "foundation/Logger.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace Talvorin {

namespace {

// The login function and segmentIDs lead to lists that may belong to others; own is the one list
// this state owns. An unset id falls back to the tuning.
struct State {
    FakeSegmentData::Segments own;
    std::function<FakeSegmentData::Segments*()> login;
    FakeSegmentData::Segments* segmentIDs = nullptr; // set: the list in use
    bool usePayerAccount = false;
    std::optional<std::string> payerId, nonPayerId;
};

State& S() {
    static State state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.FakeSegmentData", [] { S() = State(); }};

FakeSegmentData::Segments* Current() {
    // The login is asked at each call because its list may appear later. When it answers null, the
    // stored pointer decides.
    if (S().login)
        if (auto* list = S().login())
            return list;
    return S().segmentIDs;
}

// An edit always has a list to work on.
FakeSegmentData::Segments& List() {
    if (auto* list = Current())
        return *list;
    // Storing the pointer makes the own list the current one from now on, so getSegments returns
    // it too.
    S().segmentIDs = &S().own;
    return S().own;
}

std::string TuningId(bool payer) {
    auto* app = ApplicationManager::Instance();
    if (!app || !app->AppData())
        return {};
    return payer ? app->AppData()->payerSegmentId : app->AppData()->nonPayerSegmentId;
}

// An id that was set to an empty string still counts as set and hides the tuning's id.
std::string PayerId() { return S().payerId ? *S().payerId : TuningId(true); }
std::string NonPayerId() { return S().nonPayerId ? *S().nonPayerId : TuningId(false); }

} // namespace

void FakeSegmentData::Init(std::function<Segments*()> playerSegments) {
    S().own.clear();
    S().login = std::move(playerSegments);
    // After this call there is a list even when the login has none yet.
    S().segmentIDs = &S().own;
}

void FakeSegmentData::addSegment(const std::string& id) {
    PlayFab::ClientModels::GetSegmentResult segment;
    segment.Id = id;
    List().push_back(std::move(segment));
}

void FakeSegmentData::removeSegment(const std::string& id) {
    auto& list = List();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Id == id) {
            // Erasing invalidates the iterator, so the loop ends here. Just the first match goes;
            // a second entry with the same id stays.
            list.erase(it);
            return;
        }
    }
}

bool FakeSegmentData::containsSegment(const std::string& id) {
    // Asking through List means that even this query installs the own list when none was in use.
    for (const auto& segment : List())
        if (segment.Id == id)
            return true;
    return false;
}

FakeSegmentData::Segments* FakeSegmentData::getSegments() { return Current(); }

void FakeSegmentData::setSegments(Segments* list) {
    // The login would win over the given list, so it is dropped. The list is not owned here and
    // must outlive its use; after a null, the next edit turns to the own list.
    S().login = nullptr;
    S().segmentIDs = list;
}

std::string FakeSegmentData::printSegments() {
    const Segments* list = Current();
    if (!list)
        return {};
    std::string text;
    // Each entry ends in a separator, so a segment named Gold with id A1 gives "Gold:A1, ", and
    // one without a name gives ":A1, ".
    for (const auto& segment : *list)
        text += segment.Name.value_or("") + ":" + segment.Id + ", ";
    return text;
}

void FakeSegmentData::switchToPayerSegment(bool) {
    // The other segment is removed and this one added only if absent, so switching twice leaves no
    // duplicate. The bool argument has no effect.
    removeSegment(NonPayerId());
    if (!containsSegment(PayerId()))
        addSegment(PayerId());
    // This records the last switch and is not worked out from the list, so later edits by hand do
    // not change it.
    S().usePayerAccount = true;
}

void FakeSegmentData::switchToNonPayerSegment(bool) {
    removeSegment(PayerId());
    if (!containsSegment(NonPayerId()))
        addSegment(NonPayerId());
    S().usePayerAccount = false;
}

bool FakeSegmentData::usingPayerAccount() { return S().usePayerAccount; }

void FakeSegmentData::SetSegmentIds(std::string payer, std::string nonPayer) {
    S().payerId = std::move(payer);
    S().nonPayerId = std::move(nonPayer);
}

std::string FakeSegmentData::segFilePath() {
    return (std::filesystem::path(Engine::Files::PersistentDataPath()) / kFileName).string();
}

bool FakeSegmentData::writeSegments() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& segment : List()) {
        nlohmann::json entry;
        PlayFab::ClientModels::to_json(entry, segment);
        list.push_back(std::move(entry));
    }
    if (!Engine::Files::WriteAllTextAtomic(segFilePath(), list.dump()).ok()) {
        Logger::LogError(std::string("The fake segments could not be written: ") + kFileName);
        return false;
    }
    return true;
}

bool FakeSegmentData::readSegments() {
    auto text = Engine::Files::ReadAllText(segFilePath());
    if (!text.ok()) {
        Logger::LogError(std::string("The fake segments could not be read: ") + kFileName);
        return false;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an array, so
    // bad syntax and a wrong top-level type both end in this branch.
    auto doc = nlohmann::json::parse(text.value(), nullptr, false);
    if (!doc.is_array()) {
        Logger::LogError(std::string("The fake segments are not a JSON list: ") + kFileName);
        return false;
    }
    // Entries are gathered apart from the current list, so one damaged entry leaves that list as
    // it was.
    Segments read;
    try {
        for (const auto& entry : doc) {
            PlayFab::ClientModels::GetSegmentResult segment;
            PlayFab::ClientModels::from_json(entry, segment);
            read.push_back(std::move(segment));
        }
    } catch (const nlohmann::json::exception& e) {
        Logger::LogError(std::string("The fake segments are damaged: ") + e.what());
        return false;
    }
    // Edited in place, so a list shared with the login stays the one the game reads.
    List() = std::move(read);
    return true;
}

} // namespace Talvorin
