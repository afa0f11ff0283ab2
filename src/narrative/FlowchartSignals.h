/*
 * Gives access to one event whose handlers receive a Flowchart by reference.
 */
#pragma once

#include "engine/core/Delegate.h"

namespace Tessel {

class Flowchart;

class FlowchartSignals {
public:
    static Engine::Event<Flowchart&>& OnFlowchartStart();
};

} // namespace Tessel
