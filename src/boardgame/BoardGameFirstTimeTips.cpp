/*
 * Decides whether a first-time tip is due and opens it as a one-button dialog. Flag maps a tip to
 * its "seen" bool in the app save data and TipOf maps it to its text keys; CheckAndShow needs both
 * before it builds anything. The bool is set as soon as a dialog exists, while the gift and the
 * caller's callback wait until it closes.
 */
#include "boardgame/BoardGameFirstTimeTips.h"

#include <string>

#include "boardgame/BoardGameArt.h"
#include "boardgame/IBoardGamePowerUpStock.h"
#include "boardgame/OnceCallback.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

using FTUEPopup = BoardGameFirstTimeTips::FTUEPopup;

// Returns a pointer into the live save data, so writing through it changes the record itself. Null
// means there is no save manager or the tip is unknown.
bool* Flag(FTUEPopup popup) {
    auto* app = UIHost::Get()->AppSaveFileMan();
    if (!app) {
        return nullptr;
    }
    auto& flags = app->GetBoardGameSaveData().mQVFileData;
    switch (popup) {
    case FTUEPopup::StartGame: return &flags.showedGoals;
    case FTUEPopup::GiftPowerup: return &flags.showedPowerupGifted;
    case FTUEPopup::SivvelInfo: return &flags.showedSivvelInfo;
    case FTUEPopup::NightMode: return &flags.showedNightMode;
    case FTUEPopup::RewardScreen: return &flags.showedRewardInfo;
    case FTUEPopup::BadMove: return &flags.showedBadMoveInfo;
    case FTUEPopup::LootBoxClaim: return &flags.showedLootBoxClaimInfo;
    }
    return nullptr;
}

struct Tip {
    const char* title;
    const char* description;
};

Tip TipOf(FTUEPopup popup) {
    switch (popup) {
    case FTUEPopup::StartGame: return {"qv.ftue.goals.title", "qv.ftue.goals.desc"};
    case FTUEPopup::GiftPowerup: return {"qv.ftue.pwrupgift.title", "qv.ftue.pwrupgift.desc"};
    case FTUEPopup::SivvelInfo: return {"qv.ftue.sivvelenc.title", "qv.ftue.sivvelenc.desc"};
    case FTUEPopup::NightMode: return {"qv.ftue.nightenc.title", "qv.ftue.nightenc.desc"};
    case FTUEPopup::BadMove: return {"qv.ftue.badmove.title", "qv.ftue.badmove.desc"};
    // The rewards page shows its own two tips.
    case FTUEPopup::RewardScreen:
    case FTUEPopup::LootBoxClaim: break;
    }
    // A null title tells CheckAndShow that this tip has no dialog here, so it returns true and
    // leaves the flag alone.
    return {nullptr, nullptr};
}

// Without a localization manager the key itself is shown.
std::string Text(const char* key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, DataBase::BoardGame) : std::string(key);
}

// Only the first "{0}" takes the name, inserted as it is; anything else stays literal.
std::string WithName(std::string text, const std::string& name) {
    // With the name Kesh, "{0} met {0}" becomes "Kesh met {0}".
    if (auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, name);
    }
    return text;
}

} // namespace

bool BoardGameFirstTimeTips::DidShow(FTUEPopup popup) {
    const bool* flag = Flag(popup);
    return !flag || *flag;
}

// A true result means onDone was dropped uncalled, so the caller must continue by itself; after
// false it must wait for onDone. Doing both would advance the game twice.
bool BoardGameFirstTimeTips::CheckAndShow(FTUEPopup popup, std::function<void()> onDone, BoardGameCharacter missed,
                                          IBoardGamePowerUpStock* gifts) {
    bool* flag = Flag(popup);
    const Tip tip = TipOf(popup);
    if (!flag || *flag || !tip.title) {
        return true;
    }
    ModalBuilder builder;
    // Tested before the flag is set, so a failed dialog does not use up the tip.
    if (!builder.Dialog()) {
        Logger::LogError("BoardGameFirstTimeTips: no dialog for the tip " + Runtime::EnumToString(popup));
        return true; // the caller goes on; the tip stays unseen for next time
    }
    *flag = true;
    SaveServices::RequestSaveAppData(false);
    auto done = OnceCallback(std::move(onDone));
    // The callback keeps the raw `gifts` pointer, which has to stay valid until the dialog closes.
    auto closed = [popup, gifts, done](ModalButton) {
        // One of each power-up is added before done(), so the caller already finds them in the
        // stock when it goes on.
        if (popup == FTUEPopup::GiftPowerup && gifts) {
            for (auto type : {BoardGamePowerUpType::Move1Space, BoardGamePowerUpType::Move2Space,
                              BoardGamePowerUpType::SummonNPC}) {
                gifts->AddPowerUp(type, 1);
            }
        }
        done();
    };
    builder.Title(tip.title, DataBase::BoardGame);
    if (popup == FTUEPopup::BadMove) {
        // The text is looked up and filled in here, so the builder must take it as finished text
        // and not as a key.
        builder.DescriptionUnlocalized(WithName(Text(tip.description), Runtime::EnumToString(missed)));
        builder.DisplayImage(UITemplateKit::LoadSprite(BoardGameArt::TokenSprite(missed)), false);
    } else {
        builder.Description(tip.description, DataBase::BoardGame);
        if (popup == FTUEPopup::SivvelInfo) {
            builder.DisplayImage(UITemplateKit::LoadSprite(BoardGameArt::TokenSprite(BoardGameCharacter::Sivvel)),
                                 false);
        }
    }
    builder.GreenButton0(ButtonType::Default, "app.ok").ModalCallback(closed);
    return false;
}

} // namespace Talvorin
