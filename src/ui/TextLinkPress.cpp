/*
 * Opens the link under the pointer when the mouse button goes down over an active label; Handle
 * polls the input itself, so it has to be called repeatedly. Web links are recorded as an
 * analytics event before they open, while mail links just open.
 */
#include "ui/TextLinkPress.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/ServerNotificationLinkClick.h"
#include "runtime/Uri.h"

#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void TextLinkPress::Handle(const Engine::TextLabel* label, std::string_view context) {
    if (!label || !label->gameObject().activeInHierarchy() || !Engine::Input::GetMouseButtonDown(0))
        return;
    const int index = label->FindLinkIndexAt(Engine::Input::mousePosition());
    if (index < 0)
        return;
    Runtime::Uri uri;
    if (!Runtime::Uri::TryCreateAbsolute(label->Layout().links[static_cast<std::size_t>(index)], uri))
        return;
    const std::string& scheme = uri.Scheme();
    // Any other scheme, such as file, is ignored without a message.
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return;
    if (scheme != "mailto") {
        ServerNotificationLinkClick click("None", index, uri.AbsoluteUri(), "", context);
        AnalyticsSystem::RecordEvent(click);
    }
    Engine::Device::OpenURL(uri.AbsoluteUri());
}

} // namespace Talvorin
