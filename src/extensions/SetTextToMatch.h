/*
 * Fixes the template's target type to labels; the list is inherited.
 */
#pragma once

#include "engine/ui/TextLabel.h"
#include "extensions/MatchTextOfThis.h"

namespace Jyr::Plugins {

class SetTextToMatch : public MatchTextOfThis<Engine::TextLabel, SetTextToMatch> {};

} // namespace Jyr::Plugins
