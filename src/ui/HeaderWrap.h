/*
 * Pairs references to an image and a label with setters that change them, so a screen need not
 * know how its header is built.
 */
#pragma once
// A screen header picture with a subtitle.

#include <memory>
#include <string>

#include "core/localization/DataBase.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

class HeaderWrap : public Engine::Cloneable<HeaderWrap> {
public:
    Engine::Ref<Engine::Image> headerImage;
    Engine::Ref<Engine::TextLabel> subTitle;

    void SetHeaderImage(std::shared_ptr<Engine::Sprite> s);
    // The db argument tells which text source locKey is looked up in.
    void SetSubtitle(const std::string& locKey, Engine::Color c, DataBase db);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
