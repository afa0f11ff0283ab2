/*
 * Listens to the text component on the same object and passes on whether each new text has glyphs.
 */
#include "extensions/RichTextNotEmpty.h"

#include "engine/core/GameObject.h"
#include "extensions/ContentCheckExtensions.h"
#include "extensions/ReactiveRichText.h"

namespace Jyr::Plugins {

// Runs from both Awake and OnEnable, so the earlier listener is dropped first; otherwise one
// change would be announced twice.
void RichTextNotEmpty::Wire() {
    if (mSource != nullptr) {
        mSource->onTextChanged.RemoveListener(mToken);
        mSource = nullptr;
    }
    mSource = gameObject().GetComponent<ReactiveRichText>();
    if (mSource != nullptr) {
        mToken = mSource->onTextChanged.AddListener([this](const std::string& text) {
            onTextNotEmptyOrWhitespace.Invoke(ContentCheckExtensions::HasGlyphs(text));
        });
    }
}

void RichTextNotEmpty::OnDestroy() {
    // The source may be destroyed before this component, and its event must not be touched then.
    if (mSource != nullptr && Engine::Object::IsAlive(mSource)) {
        mSource->onTextChanged.RemoveListener(mToken);
    }
    mSource = nullptr;
}

} // namespace Jyr::Plugins
