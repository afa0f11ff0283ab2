/*
 * Declares a component without fields of its own; each call brings its address.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Jyr::Plugins {

class OpenUrlInBrowser : public Engine::Cloneable<OpenUrlInBrowser> {
public:
    void OpenInBrowser(const std::string& url);
};

} // namespace Jyr::Plugins
