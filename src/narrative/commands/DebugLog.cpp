/*
 * Fills flowchart variables into the message, logs it at the chosen level and continues. Without a
 * flowchart the message is logged as written.
 */
#include "narrative/commands/DebugLog.h"

#include "engine/core/Log.h"
#include "narrative/Flowchart.h"

namespace Tessel {

void DebugLog::OnEnter() {
    const Flowchart* flowchart = GetFlowchart();
    const std::string text = flowchart ? flowchart->SubstituteVariables(logMessage) : logMessage;
    if (logType == LogType::Error)
        Engine::Debug::LogError(text);
    else if (logType == LogType::Warning)
        Engine::Debug::LogWarning(text);
    else
        Engine::Debug::Log(text);
    Continue();
}

} // namespace Tessel
