/*
 * Keeps a cache of the player's mail and turns its gifts into changes to the app and story
 * records. UpdateMail rebuilds the cache by following each mail item to its body in the read-only
 * data, which Dic2Message parses. To redeem a message, ResolveMessage has ConsumeMessage spend the
 * item on the backend first and grant the gifts after that, and then removes the body. ResolveGift
 * applies one gift, and RedeemProgress works out which chapters a story gift completes. The cache
 * and the getter for the app record are shared state, and both must be filled before a gift can be
 * redeemed.
 */
#include "account/MailBox.h"

#include "account/MailGiftEvent.h"
#include "account/MailRedeemedEvent.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "backend/PlayFabExtensions.h"
#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/app/AppView.h"
#include "core/app/TarotCharacters.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "core/boardgame/BoardGameNodePlace.h"
#include "core/boardgame/BoardGamePowerUpType.h"
#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "foundation/MathHelpers.h"
#include "foundation/Serializer.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameSaveData.h"
#include "save/PostcardData.h"
#include "save/ReadingType.h"
#include "save/SaveFileData.h"
#include "save/SaveFileManager.h"
#include "story/BookUtils.h"
#include "story/CharacterRouteData.h"
#include "story/MasterRouteData.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"

#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Talvorin {

namespace {

struct State {
    std::vector<MailBox::CachedMessage> messages;
    std::function<AppSaveFileManager*()> app;
};

State& S() {
    static State state;
    return state;
}

// The reset drops the getter along with the messages, so SetAppRecords has to be called again
// before mail can be redeemed.
const Engine::ResetRegistration kReset{"Talvorin.MailBox", [] { S() = State{}; }};

constexpr const char* kMailPrefix = "mail.";
// The slot's tally chapter that makes the ending a finale gift targets the one chapter
// completion unlocks; removed again once the gift is through.
constexpr std::int32_t kLeanBook = 42;
constexpr std::int32_t kLeanChapter = 42;
// RedeemProgress uses the sign to choose the ending: minus for Reversed, plus for the other.
constexpr std::int32_t kLeanTally = 16000;

// Accepts an optional minus and digits, nothing else: "-5" gives -5, while "+5" and " 5" are
// refused. The limit of 12 characters keeps stoll within long long; narrower ranges are checked by
// the callers.
std::optional<long long> Decimal(const std::string& text) {
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // Refuses a lone minus sign, on which stoll would throw.
    if (i == text.size())
        return std::nullopt;
    // The cast is needed because isdigit is undefined for a negative char.
    for (std::size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j])))
            return std::nullopt;
    return std::stoll(text);
}

// "RedeemAtLogin", names joined by ", ", or a decimal number.
std::optional<std::uint32_t> ParseFlags(const std::string& text) {
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"None", 0},   {"RedeemAtLogin", 1}, {"FlagB", 2},  {"FlagC", 4},      {"FlagD", 8},
        {"FlagE", 16}, {"FlagF", 32},        {"FlagG", 64}, {"Redeemed", 128}, {"FlagDope", 1048576}};
    // "RedeemAtLogin, FlagC" gives 1 | 4 = 5, and so does "5". Without the space after the comma
    // the text is one unknown name and is refused.
    if (const auto number = Decimal(text)) {
        if (*number < 0 || *number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::uint32_t>(*number);
    }
    std::uint32_t flags = 0;
    std::size_t start = 0;
    // The <= lets an empty rest through for one more pass, where it matches no name. An empty text
    // or a trailing ", " is therefore refused instead of being read as no flags.
    while (start <= text.size()) {
        const std::size_t comma = text.find(", ", start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool found = false;
        for (const auto& [member, value] : kNames)
            if (name == member) {
                flags |= value;
                found = true;
            }
        if (!found)
            return std::nullopt;
        if (comma == std::string::npos)
            break;
        start = comma + 2;
    }
    return flags;
}

// A member name (exact letter case) or a decimal naming a defined value.
template <class E>
std::optional<E> ParseGiftEnum(const std::string& text, const char* message) {
    E value{};
    if (Runtime::TryParseEnum(text, value))
        return value;
    Logger::LogError(std::string(message) + " '" + text + "' names no value");
    return std::nullopt;
}

// Either sign is enough, so a play count above zero still holds when the state is no longer
// Finished.
bool IsPrologueDone(const AppSaveFileManager& app) {
    return app.ProloguePlayCount() > 0 || app.PrologueState() == PrologueState::Finished;
}

// The prologue's own slot takes the missing prologue chapters, so a route slot never carries
// prologue positions.
void CompletePrologue(SaveFileManager& saveMan, const MasterRouteData& routes) {
    // Slot 0 belongs to the prologue. If the slot or the route is absent, nothing is changed.
    SaveFileData* prologueSlot = saveMan.GetSaveData(0);
    const CharacterRouteData* prologue = routes.Route(Characters::None);
    if (!prologueSlot || !prologue)
        return;
    StoryFlow& flow = StoryFlow::Get();
    // Starts after the highest chapter reached, so chapters already done are not marked again. A
    // slot without progress starts at (0, 0), and that chapter is included.
    for (const RouteProgress& p :
         MailBox::GetProgressIteration(prologueSlot->GetHighestProgress(), prologue->GetHighestBookChapterIndices(),
                                       *prologue, RouteProgress(0, 0), false))
        flow.SetPrologueChapterDone(*prologueSlot, *prologue, p.bookIndex, p.chapterIndex);
    flow.MarkPrologueCompleted(*prologueSlot);
}

// Marks the chapters in list order, which is reading order as Walk builds it.
void CompleteRouteChapters(SaveFileData& slot, const CharacterRouteData& route,
                           const std::vector<RouteProgress>& chapters) {
    StoryFlow& flow = StoryFlow::Get();
    for (const RouteProgress& p : chapters)
        flow.SetRouteChapterDone(slot, route, p.bookIndex, p.chapterIndex, false);
}

// The walk's start is not one of the chapters it yields.
// Every chapter from start to to that exists, jumping to nextBook's answer at the end of a book.
template <class NextBook>
std::vector<RouteProgress> Walk(RouteProgress start, RouteProgress to, const CharacterRouteData& crd,
                                NextBook&& nextBook) {
    std::vector<RouteProgress> chapters;
    // Ends once the position passes to, so nextBook must keep moving forward or the loop would not
    // stop. With three chapters in book 0, a walk from (0, 1) to (1, 1) yields (0, 1), (0, 2), (1,
    // 0) and (1, 1); the absent (0, 3) causes the jump.
    for (RouteProgress at = start; at <= to;) {
        // The first absent index counts as the end of the book, so chapters after a gap are not
        // found.
        if (crd.GetChapterDataSafe(at.bookIndex, at.chapterIndex)) {
            chapters.push_back(at);
            ++at.chapterIndex;
        } else {
            at = nextBook(at);
        }
    }
    return chapters;
}

// Drops the start just when it was real progress, meaning a chapter the player has already
// reached. A default start is a chapter still to be done and stays. The comparison with front()
// matters when the start does not exist as a chapter, because the walk then begins with a later
// one that must be kept.
std::vector<RouteProgress> DropStart(std::vector<RouteProgress> chapters, bool startedAtFrom, RouteProgress start,
                                     bool includeFrom) {
    if (startedAtFrom && !includeFrom && !chapters.empty() && chapters.front() == start)
        chapters.erase(chapters.begin());
    return chapters;
}

// An absent key is fine and leaves out at its default; a value of the wrong kind, null included,
// fails the gift.
template <class T>
bool ReadInteger(const JsonValue& gift, const char* key, T& out) {
    const auto it = gift.find(key);
    if (it == gift.end())
        return true;
    // The range is tested on the wide value before the cast, so a number too large for T is
    // refused instead of being cut down to another amount.
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<T>::min() ||
        it->get<long long>() > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(it->get<long long>());
    return true;
}

// Unlike ReadInteger, this treats null as absent.
bool ReadText(const JsonValue& gift, const char* key, std::string& out) {
    const auto it = gift.find(key);
    if (it == gift.end() || it->is_null())
        return true;
    if (!it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

// One gift member; "value" must be there, the rest default when absent.
std::optional<MailBox::TLGift> ReadGift(const std::string& text) {
    JsonValue gift;
    try {
        gift = Serializer::Parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The value member is required for each type of gift, even for those that are granted by hash
    // alone, such as a book.
    if (!gift.is_object() || !gift.contains("value"))
        return std::nullopt;
    MailBox::TLGift out;
    const auto isCheck = gift.find("isCheck");
    if (isCheck != gift.end() && !isCheck->is_boolean())
        return std::nullopt;
    out.isCheck = isCheck != gift.end() && isCheck->get<bool>();
    // One bad member discards the whole gift, so a half-filled one is never returned.
    if (!ReadInteger(gift, "value", out.value) || !ReadInteger(gift, "hash", out.hash) ||
        !ReadText(gift, "displayName", out.displayName) || !ReadText(gift, "attr1", out.attr1) ||
        !ReadText(gift, "attr2", out.attr2))
        return std::nullopt;
    return out;
}

} // namespace

void MailBox::SetAppRecords(std::function<AppSaveFileManager*()> app) { S().app = std::move(app); }

// Returns a copy, so a caller's list does not change when messages are redeemed or refreshed.
std::vector<MailBox::CachedMessage> MailBox::GetMessages() { return S().messages; }

std::size_t MailBox::GetNumMessage() { return S().messages.size(); }

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test.
bool MailBox::IsValidMailCatalogId(const std::string& itemID) { return itemID.rfind(kMailPrefix, 0) == 0; }

// Takes a message whole or not at all: a bad flag, version or gift refuses all of it, so that it
// cannot be redeemed with gifts left out. Title and message text may be absent and are then empty.
std::optional<MailBox::CachedMessage> MailBox::Dic2Message(const std::string& instanceId, const std::string& ref,
                                                           const std::string& body) {
    CachedMessage message;
    message.instanceId = instanceId;
    message.refGUID = ref;
    JsonValue root;
    try {
        root = Serializer::Parse(body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!root.is_object())
        return std::nullopt;
    // The top-level fields are expected as strings, even where they hold numbers or JSON. A field
    // of another kind counts as absent.
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = root.find(key);
        if (it == root.end() || !it->is_string())
            return std::nullopt;
        return it->get<std::string>();
    };
    message.title = text("Title").value_or("");
    message.message = text("Message").value_or("");
    if (const auto flags = text("Flags")) {
        const auto parsed = ParseFlags(*flags);
        if (!parsed) {
            Logger::LogError("Error parsing Message Flags");
            return std::nullopt;
        }
        message.flags = *parsed;
    }
    if (const auto version = text("Version")) {
        // Decimal lets through 12 characters, more than an int can hold, hence the range check
        // before the cast.
        const auto parsed = Decimal(*version);
        if (!parsed || *parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max())
            return std::nullopt;
        message.version = static_cast<int>(*parsed);
    }
    // GiftCount is a string that itself holds JSON, mapping a type name to a count. The gifts are
    // then members named by type and index: {"Coins": 2, "Keys": 1} needs Coins0, Coins1 and
    // Keys0.
    if (const auto counts = text("GiftCount")) {
        JsonValue map;
        try {
            map = Serializer::Parse(*counts);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (!map.is_object())
            return std::nullopt;
        long long total = 0;
        for (const auto& [type, count] : map.items()) {
            if (!count.is_number_integer() || count.get<long long>() < 0)
                return std::nullopt;
            total += count.get<long long>();
            // The limit covers the gifts of all types together and is tested before those of this
            // type are read.
            if (total > kMaxGifts)
                return std::nullopt;
            for (long long i = 0; i < count.get<long long>(); ++i) {
                const auto member = text((type + std::to_string(i)).c_str());
                if (!member) {
                    Logger::LogError("No value found for key:" + type + std::to_string(i));
                    return std::nullopt;
                }
                auto gift = ReadGift(*member);
                if (!gift) {
                    Logger::LogError("Error deserializing:" + *member);
                    return std::nullopt;
                }
                // The count's member name is the type; one this client does not know stays
                // None and grants nothing.
                gift->type = GiftType::None;
                Runtime::TryParseEnum(type, gift->type);
                message.gifts.push_back(std::move(*gift));
            }
        }
    }
    return message;
}

// Replaces the whole cache. A mail item names a key under "ref" in its custom data, and the
// read-only data holds the body under that key. An item that breaks this chain is logged and
// skipped without affecting the others; items without the mail prefix are passed over silently.
void MailBox::UpdateMail(const PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload& payload) {
    const auto& items = payload.UserInventory;
    const auto& readOnlyData = payload.UserReadOnlyData;
    auto& messages = S().messages;
    messages.clear();
    for (const auto& item : items) {
        const std::string itemId = item.ItemId.value_or("");
        if (!IsValidMailCatalogId(itemId))
            continue;
        if (item.CustomData.empty()) {
            Logger::LogError("UpdateCachedInventory()- Mail item doesn't contain custom data!");
            continue;
        }
        const auto ref = item.CustomData.find("ref");
        if (ref == item.CustomData.end()) {
            Logger::LogError("UpdateCachedInventory()- No 'ref' items found in read-only data!");
            continue;
        }
        const auto entry = readOnlyData.find(ref->second);
        if (entry == readOnlyData.end() || !entry->second.Value) {
            Logger::LogError("UpdateCachedInventory()- Inventory item:" + itemId +
                             " contained a reference to read-only data key:" + ref->second +
                             " that was not found in read-only data!");
            continue;
        }
        auto message = Dic2Message(item.ItemInstanceId.value_or(""), ref->second, *entry->second.Value);
        if (!message) {
            Logger::LogError("UpdateCachedInventory()- Unabled to parse data of readonly data with key:" + ref->second +
                             " referenced by Inventory item:" + itemId);
            continue;
        }
        // This client handles versions below 2. A newer message is not cached, so it cannot be
        // redeemed here and its item is not consumed.
        if (message->version >= 2) {
            Logger::LogWarning("UpdateCachedInventory()- Mail item version was too high: Version:" +
                               std::to_string(message->version));
            continue;
        }
        messages.push_back(std::move(*message));
    }
}

Engine::Task<MailBox::OptionalError> MailBox::RedeemAtLogin() {
    // The ids are collected first because resolving a message erases it from the list, which would
    // break a loop running over the list itself.
    std::vector<std::string> ids;
    for (const auto& message : S().messages)
        if (message.flags & kRedeemAtLogin)
            ids.push_back(message.instanceId);
    for (const auto& id : ids) {
        // The result is ignored, so one message that fails does not hold back the next.
        auto resolve = ResolveMessage(id);
        (void)co_await resolve;
    }
    co_return std::nullopt;
}

// Uses just the two ids of the message. The gifts are read from the cache again in ConsumeMessage,
// so changes to the caller's copy have no effect on what is granted.
Engine::Task<MailBox::OptionalError> MailBox::ResolveMessage(CachedMessage message, FinishCallback finishCB) {
    auto resolve = ResolveMessage(message.instanceId, message.refGUID, std::move(finishCB));
    co_return co_await resolve;
}

Engine::Task<MailBox::OptionalError> MailBox::ResolveMessage(std::string instanceId, FinishCallback finishCB) {
    const auto& messages = S().messages;
    const auto found = std::find_if(messages.begin(), messages.end(),
                                    [&](const CachedMessage& m) { return m.instanceId == instanceId; });
    // An id that is no longer cached is not an error here, whereas ConsumeMessage answers it with
    // ContentMissingError.
    if (found == messages.end())
        co_return std::nullopt;
    // Both ids are copied into the callee's parameters at the call, so the iterator is not used
    // after a suspension, when the list may have changed.
    auto resolve = ResolveMessage(found->instanceId, found->refGUID, std::move(finishCB));
    co_return co_await resolve;
}

// The callback tells whether the message was consumed, not whether the cleanup worked: after a
// failed cleanup it still gets true, while the returned task carries the error.
Engine::Task<MailBox::OptionalError> MailBox::ResolveMessage(std::string instanceId, std::string messageref,
                                                             FinishCallback finishCB) {
    auto consume = ConsumeMessage(instanceId);
    if (auto error = co_await consume) {
        if (finishCB)
            finishCB(false);
        co_return error;
    }
    // The gifts are granted by now: a failed cleanup only leaves the body on the backend.
    auto cleanup = PlayFabManager::CleanupMailbox(messageref);
    const auto cleaned = co_await cleanup;
    if (finishCB)
        finishCB(true);
    if (cleaned.IsError())
        co_return *cleaned.error;
    co_return std::nullopt;
}

// Spends the item on the backend and then grants its gifts. Doing it the other way round would
// grant the gifts again on each attempt whose consume call failed.
Engine::Task<MailBox::OptionalError> MailBox::ConsumeMessage(std::string itemInstanceIdentifier) {
    const std::string instanceId = std::move(itemInstanceIdentifier);
    const auto& messages = S().messages;
    const auto found = std::find_if(messages.begin(), messages.end(),
                                    [&](const CachedMessage& m) { return m.instanceId == instanceId; });
    if (found == messages.end())
        co_return PlayFabCustomErrors::ContentMissingError();
    // A copy, because a refresh during the wait below may replace the list that found points into.
    const CachedMessage message = *found;
    // Tested before the backend call, so an item is not spent while there is no record to take its
    // gifts.
    AppSaveFileManager* app = S().app ? S().app() : nullptr;
    if (!app)
        co_return PlayFabCustomErrors::ContentMissingError();

    PlayFab::ClientModels::ConsumeItemRequest request;
    request.ConsumeCount = 1;
    request.ItemInstanceId = instanceId;
    auto consume = PlayFabTasks::ConsumeItem(request, 9000, 0);
    const auto consumed = co_await consume;
    // Searches by id again instead of using found, which may no longer be valid after the wait. If
    // the message is already gone, nothing happens.
    const auto remove = [&] {
        std::erase_if(S().messages, [&](const CachedMessage& m) { return m.instanceId == instanceId; });
    };
    if (consumed.IsError()) {
        // The message stays cached for another attempt if either check finds the error fit for a
        // retry. Otherwise it is dropped until a later refresh brings it back.
        if (!PlayFabExtensions::IsSafeToRetryAfterReconnect(*consumed.error) &&
            !PlayFabExtensions::IsSafeToRetry(*consumed.error))
            remove();
        Logger::LogWarning("ConsumeMessage() - Couldn't consume message: " + consumed.error->GenerateErrorReport());
        // Sent with zero coins and keys because nothing was granted; the error name takes the
        // place that is empty on success.
        MailRedeemedEvent event(message.title, message.instanceId, message.refGUID, 0, 0,
                                PlayFab::PlayFabErrorCodeName(consumed.error->Error));
        AnalyticsSystem::RecordEvent(event);
        co_return *consumed.error;
    }
    // An answer that names another item grants nothing. An answer without an id is taken as a
    // match.
    if (consumed.result.ItemInstanceId.value_or(instanceId) != instanceId) {
        remove();
        co_return PlayFabCustomErrors::ContentMissingError();
    }
    MailRedeemedEvent redeemed(message.title, message.instanceId, message.refGUID, message.Coins(), message.Keys(), "");
    AnalyticsSystem::RecordEvent(redeemed);
    for (const auto& gift : message.gifts)
        ResolveGift(gift, message.instanceId);
    // The item is spent by now and cannot bring the gifts back, so the changed records are
    // uploaded at once. The result of the upload is not looked at, and the message leaves the
    // cache either way.
    if (!message.gifts.empty()) {
        auto upload = PlayFabSaveData::SaveAllData(false);
        (void)co_await upload;
    }
    remove();
    co_return std::nullopt;
}

// Fetches the inventory and then the read-only data, and touches the cache after both have
// arrived, so a failure of either leaves the old messages in place. The callback runs before the
// task returns, on success and on failure.
Engine::Task<MailBox::OptionalError> MailBox::RefreshMail(std::function<void(bool)> onDone) {
    auto inventoryCall = PlayFabTasks::GetUserInventory(PlayFab::ClientModels::GetUserInventoryRequest{}, 9000, 0);
    const auto inventory = co_await inventoryCall;
    if (inventory.IsError()) {
        Logger::LogError("RefreshInventory() - Couldn't refresh inventory: " + inventory.error->GenerateErrorReport());
        if (onDone)
            onDone(false);
        co_return *inventory.error;
    }
    auto dataCall = PlayFabTasks::GetUserReadOnlyData(PlayFab::ClientModels::GetUserDataRequest{}, 0, 3);
    const auto data = co_await dataCall;
    if (data.IsError()) {
        if (onDone)
            onDone(false);
        co_return *data.error;
    }
    // Fills the two members that UpdateMail reads, so that a refresh and a full payload go through
    // the same code.
    PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload payload;
    payload.UserInventory = inventory.result.Inventory;
    payload.UserReadOnlyData = data.result.Data;
    UpdateMail(payload);
    if (onDone)
        onDone(true);
    co_return std::nullopt;
}

// Applies one gift to the records and reports it. A name in attr1 or attr2 that cannot be parsed
// returns early, so no event is sent for a gift that was not granted.
void MailBox::ResolveGift(const TLGift& gift, const std::string& containerInstanceId) {
    AppSaveFileManager* app = S().app ? S().app() : nullptr;
    if (!app)
        return;
    // The balance is read before the gift is added: 50 coins and a gift of 20 report 50. Key gifts
    // replace it with the key count, and the other types report the coins.
    std::int32_t before = app->Coins();
    // The gift fields change their meaning with the type. Coins, keys and other countable gifts
    // take the amount from value; illustrations, books, paid choices and tales take their id from
    // hash; attr1 and attr2 hold names.
    switch (gift.type) {
    case GiftType::Coins: app->AddCoins(gift.value); break;
    case GiftType::Keys:
        before = app->Keys();
        app->AddKeys(gift.value, false);
        break;
    case GiftType::Trinket: app->AddTrinket(gift.attr1, gift.value); break;
    case GiftType::PostCard: {
        const auto character = ParseGiftEnum<BoardGameCharacter>(gift.attr1, "Error parsing Boardgame Character");
        if (!character)
            return;
        const auto place = ParseGiftEnum<BoardGameNodePlace>(gift.attr2, "Error parsing Boardgame Place");
        if (!place)
            return;
        PostcardData postcard;
        postcard.mCharacter = *character;
        postcard.mPlace = *place;
        // For a postcard, isCheck chooses the day picture and value is the number of cards.
        postcard.mbIsDay = gift.isCheck;
        postcard.mAmount = gift.value;
        postcard.mbNew = PostcardData::PostCardState::New;
        app->AddPostcard(postcard);
        break;
    }
    case GiftType::Illustration: {
        const auto character = ParseGiftEnum<Characters>(gift.attr1, "Error parsing Illustration Character");
        if (!character)
            return;
        app->UnlockIllustration(*character, static_cast<std::int32_t>(gift.hash),
                                Runtime::EnumToString(AppView::MailBox));
        break;
    }
    case GiftType::Book: {
        const auto character = ParseGiftEnum<Characters>(gift.attr1, "Error parsing Book Character");
        if (!character)
            return;
        app->SetBookOwned(*character, static_cast<std::int32_t>(gift.hash));
        break;
    }
    case GiftType::PaidChoice: app->AddPaidChoiceChecked(gift.hash); break;
    case GiftType::TarotReading: {
        const auto character = ParseGiftEnum<TarotCharacters>(gift.attr1, "Error parsing Tarot Character");
        if (!character)
            return;
        const auto reading = ParseGiftEnum<ReadingType>(gift.attr2, "Error parsing Tarot Reading type");
        if (!reading)
            return;
        app->AddReading(*character, *reading, gift.value);
        break;
    }
    case GiftType::AmorvanePowerup: {
        const auto type = ParseGiftEnum<BoardGamePowerUpType>(gift.attr1, "Error parsing Amorvane powerup type");
        if (!type)
            return;
        app->GetBoardGameSaveData().AddPowerUp(*type, gift.value);
        break;
    }
    case GiftType::Tale: app->SetTaleOwned(gift.hash); break;
    // Here attr1 names the route and value is a packed story position, not an amount.
    case GiftType::StoryProgress:
        if (SaveFileManager* story = PlayFabSaveData::Story())
            RedeemProgress(gift.attr1, gift.value, *app, *story);
        else
            Logger::LogError("RedeemProgress() - unabled to get save slot for character: " + gift.attr1);
        break;
    case GiftType::Kickstarter1: app->SetMirelo1BooksOwned(); break;
    // A type this client does not know ends up here. Nothing is granted, but the events below
    // still record it, with ItemType::None.
    case GiftType::None: break;
    }
    const ItemType itemType = ToItemType(gift.type);
    GotRewardEvent reward(gift.attr1, itemType, gift.value, 0, CurrencyType::None, before, AppView::MailBox);
    AnalyticsSystem::RecordEvent(reward);
    // The second event carries the gift's raw fields and the item it came from, which the reward
    // event lacks.
    MailGiftEvent event(containerInstanceId, itemType, gift.displayName, gift.value, gift.hash, gift.attr1, gift.attr2,
                        gift.isCheck);
    AnalyticsSystem::RecordEvent(event);
}

// Brings a route forward to the given position by completing the chapters in between. It handles
// three cases in turn: the prologue, a regular chapter and a finale chapter. In each of them a
// target that was already reached leaves the slot as it is, so a gift never takes progress back.
void MailBox::RedeemProgress(const std::string& character, std::int32_t positionKey, AppSaveFileManager& appSaveMan,
                             SaveFileManager& saveMan) {
    const auto route = ParseGiftEnum<Characters>(character, "RedeemProgress() - Error parsing Route Character");
    if (!route)
        return;
    // The number of the route is also the number of its save slot.
    SaveFileData* slot = saveMan.GetSaveData(static_cast<std::int32_t>(*route));
    const MasterRouteData& routes = StoryCatalogue::Routes();
    const CharacterRouteData* crd = routes.Route(*route);
    if (!slot || !crd) {
        Logger::LogError("RedeemProgress() - unabled to get save slot for character: " + character);
        return;
    }
    const RouteProgress target = RouteProgress::FromInt(positionKey);
    // A key without a position would give the walks below no end to aim for.
    if (!target.HasProgress()) {
        Logger::LogError("RedeemProgress() - no story position in key " + std::to_string(positionKey));
        return;
    }
    // Taken as copies before anything is marked done, so the chapters completed below do not shift
    // the start of the later walks.
    const RouteProgress highest = slot->GetHighestProgress();
    const RouteProgress current = slot->GetCurrentProgress();
    const bool prologueDone = IsPrologueDone(appSaveMan);
    StoryFlow& flow = StoryFlow::Get();

    if (*route == Characters::None) {
        // Equality counts for highest but not for current: being at the target chapter does not
        // mean it is done, so the gift still applies there.
        if (prologueDone || highest >= target || current > target)
            return;
        for (const RouteProgress& p : GetProgressIteration(highest, target, *crd, RouteProgress(0, 0), false)) {
            flow.SetPrologueChapterDone(*slot, *crd, p.bookIndex, p.chapterIndex);
            appSaveMan.SetPrologueState(PrologueState::ContinuePlay);
            slot->SetCurrentProgress(p.bookIndex + 1, p.chapterIndex);
        }
        // A gift that reaches the last chapter closes the prologue as well.
        if (target >= crd->GetHighestBookChapterIndices())
            flow.MarkPrologueCompleted(*slot);
        return;
    }

    if (!SaveFileData::IsFinaleChapter(target.bookIndex, target.chapterIndex)) {
        if (highest >= target || current > target)
            return;
        // Comes after the check above, so that a gift with nothing left to give does not complete
        // the prologue either.
        if (!prologueDone)
            CompletePrologue(saveMan, routes);
        CompleteRouteChapters(*slot, *crd, GetProgressIteration(highest, target, *crd, RouteProgress(0, 0), false));
        return;
    }

    const MenuChoiceType ending = crd->GetBookEndingTypeChecked(target.bookIndex);
    // Finale progress is kept per ending, so having read the finale of one ending does not block a
    // gift for the other.
    const RouteProgress finale = slot->GetHighestFinaleProgress(ending);
    // True when the player is already past the target in the finale of this same ending; a
    // position in a regular chapter or in the other finale does not count.
    const bool readingLaterFinale = current.HasProgress() &&
                                    SaveFileData::IsFinaleChapter(current.bookIndex, current.chapterIndex) &&
                                    crd->GetBookEndingType(current.bookIndex) == ending && current > target;
    if ((finale.HasProgress() && finale >= target) || readingLaterFinale)
        return;
    // Must be set before the chapters are completed, since the unlock reads it: -16000 leads to
    // the Reversed ending, 16000 to the other. It stands after the last early return, so the
    // removal at the end is always reached unless a call throws.
    slot->GetChapterSaveData(kLeanBook, kLeanChapter)
        .SetChoiceValue(ending == MenuChoiceType::Reversed ? -kLeanTally : kLeanTally);
    if (!prologueDone)
        CompletePrologue(saveMan, routes);
    // Fills in the regular chapters just when the progress so far does not unlock an ending yet;
    // otherwise the finale chapters are all that is left to do.
    if (!BookUtils::CanUnlockEnding(*crd, highest))
        CompleteRouteChapters(
            *slot, *crd,
            GetProgressIteration(highest, crd->GetLastRegularChapterBeforeFinale(), *crd, RouteProgress(0, 0), false));
    // Without finale progress the walk starts at chapter 0 of the first book with this ending, and
    // that chapter is included.
    CompleteRouteChapters(*slot, *crd,
                          GetFinaleIteration(finale, target, crd->GetBooksWithUprightReverseType(ending), *crd,
                                             RouteProgress(crd->GetFirstBookIndexWithUprightReverseType(ending), 0),
                                             false));
    // Builds the key from the same book and chapter as above and removes the whole entry, not just
    // its value.
    const std::int32_t leanKey = MathHelpers::PairUnsigned(kLeanBook, kLeanChapter);
    std::erase_if(slot->mChapterSaveData, [&](const ChapterSaveData& c) { return c.mKey == leanKey; });
}

// Lists the chapters after from, up to and including to, book by book. With four chapters per
// book, (1, 2) to (2, 1) gives (1, 3), (2, 0) and (2, 1). Without progress it begins at
// noProgressStart and keeps that chapter.
std::vector<RouteProgress> MailBox::GetProgressIteration(RouteProgress from, RouteProgress to,
                                                         const CharacterRouteData& crd, RouteProgress noProgressStart,
                                                         bool includeFrom) {
    const bool startedAtFrom = from.HasProgress();
    const RouteProgress start = startedAtFrom ? from : noProgressStart;
    auto chapters = Walk(start, to, crd, [](RouteProgress at) { return RouteProgress(at.bookIndex + 1, 0); });
    return DropStart(std::move(chapters), startedAtFrom, start, includeFrom);
}

// Like GetProgressIteration, but at the end of a book it jumps to the next one in endingBooks, so
// the books of the other ending are left out. The list should be in ascending order, as the walk
// stops at the first book beyond to.
std::vector<RouteProgress> MailBox::GetFinaleIteration(RouteProgress from, RouteProgress to,
                                                       const std::vector<std::int32_t>& endingBooks,
                                                       const CharacterRouteData& crd, RouteProgress noProgressStart,
                                                       bool includeFrom) {
    const bool startedAtFrom = from.HasProgress();
    const RouteProgress start = startedAtFrom ? from : noProgressStart;
    const auto book = std::find(endingBooks.rbegin(), endingBooks.rend(), start.bookIndex);
    // A start outside the books of this ending yields no chapters.
    if (book == endingBooks.rend())
        return {};
    // The distance from a reverse iterator to rend is the index plus one, which is the next book.
    // For {5, 7, 9} and a start in book 7 it is 2, so book 9 follows.
    std::size_t next = static_cast<std::size_t>(endingBooks.rend() - book);
    auto chapters = Walk(start, to, crd, [&](RouteProgress) {
        // When the list is used up, a position just past to ends the walk.
        return next < endingBooks.size() ? RouteProgress(endingBooks[next++], 0) : RouteProgress(to.bookIndex + 1, 0);
    });
    return DropStart(std::move(chapters), startedAtFrom, start, includeFrom);
}

// The switch has no default, so a compiler can warn when a new GiftType lacks a case; a value
// outside the enum falls through to None.
ItemType MailBox::ToItemType(GiftType type) {
    switch (type) {
    case GiftType::Coins: return ItemType::Coin;
    case GiftType::Keys: return ItemType::Key;
    case GiftType::Trinket: return ItemType::Trinket;
    case GiftType::PostCard: return ItemType::PostCard;
    case GiftType::Illustration: return ItemType::Illustration;
    case GiftType::Book: return ItemType::Book;
    case GiftType::PaidChoice: return ItemType::JuicyChoice;
    case GiftType::TarotReading: return ItemType::TarotReading;
    case GiftType::AmorvanePowerup: return ItemType::PowerUp;
    case GiftType::Tale: return ItemType::Tale;
    case GiftType::StoryProgress: return ItemType::Progress;
    case GiftType::Kickstarter1: return ItemType::Mirelo1Books;
    case GiftType::None: break;
    }
    return ItemType::None;
}

} // namespace Talvorin
