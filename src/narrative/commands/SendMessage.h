#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Passes the message to the MessageReceived handlers of its flowchart or of all flowcharts.
class SendMessage : public Command {
public:
    enum class MessageTarget { SameFlowchart = 0, AllFlowcharts = 1 };
    MessageTarget messageTarget = MessageTarget::SameFlowchart;
    std::string _message;

    void OnEnter() override;
};

} // namespace Tessel
