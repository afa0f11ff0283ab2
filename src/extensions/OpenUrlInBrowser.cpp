/*
 * Passes the address unchanged to the engine's device call.
 */
#include "extensions/OpenUrlInBrowser.h"

#include "engine/io/Device.h"

namespace Jyr::Plugins {

void OpenUrlInBrowser::OpenInBrowser(const std::string& url) { Engine::Device::OpenURL(url); }

} // namespace Jyr::Plugins
