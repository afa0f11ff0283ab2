#pragma once
// The human's power-up counts in the app record. Every change is counted in the play's
// statistics and asks for an upload of the record, so a used or gifted power-up is never lost
// to a game left early.

#include "boardgame/IBoardGamePowerUpStock.h"

namespace Talvorin {

class AppSaveFileManager;
class QVSessionData;

class BoardGameSavedPowerUps final : public IBoardGamePowerUpStock {
public:
    BoardGameSavedPowerUps(AppSaveFileManager& manager, QVSessionData& session)
        : mManager(manager), mSession(session) {}

    std::int32_t GetPowerUp(BoardGamePowerUpType type) const override;
    void AddPowerUp(BoardGamePowerUpType type, std::int32_t amount) override;

private:
    AppSaveFileManager& mManager;
    QVSessionData& mSession;
};

} // namespace Talvorin
