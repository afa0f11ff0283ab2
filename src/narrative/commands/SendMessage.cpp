/*
 * Sends one message to a single flowchart or to all of them; an empty message goes nowhere, and
 * the command still continues.
 */
#include "narrative/commands/SendMessage.h"

#include "narrative/Flowchart.h"

namespace Tessel {

void SendMessage::OnEnter() {
    if (!_message.empty()) {
        if (messageTarget == MessageTarget::AllFlowcharts)
            Flowchart::BroadcastTesselMessage(_message);
        else if (Flowchart* flowchart = GetFlowchart())
            flowchart->SendTesselMessage(_message);
    }
    Continue();
}

} // namespace Tessel
