#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Logs the substituted message at its level.
class DebugLog : public Command {
public:
    enum class LogType { Info = 0, Warning = 1, Error = 2 };
    LogType logType = LogType::Info;
    std::string logMessage;

    void OnEnter() override;
};

} // namespace Tessel
