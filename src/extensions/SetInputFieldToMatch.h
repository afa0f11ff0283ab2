/*
 * Fixes the template's target type to input fields; the list is inherited.
 */
#pragma once

#include "engine/ui/InputField.h"
#include "extensions/MatchTextOfThis.h"

namespace Jyr::Plugins {

class SetInputFieldToMatch : public MatchTextOfThis<Engine::InputField, SetInputFieldToMatch> {};

} // namespace Jyr::Plugins
