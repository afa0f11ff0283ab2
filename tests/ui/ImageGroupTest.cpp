// Layered images: when the layers are rebuilt, how they are numbered, the aspect fit and what
// our renderer draws of them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/ImageGroup.h"

namespace {

using Talvorin::ImageGroup;

std::shared_ptr<Engine::Sprite> Picture(int w, int h) {
    return Engine::Sprite::Create(Engine::Texture2D::Create(w, h));
}

class ImageGroupTest : public ::testing::Test {
protected:
    // The canvas comes first because the group has to be its child to be drawn. A rect of 200 by
    // 200 around its middle runs from -100 to 100 on both axes.
    void SetUp() override {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        auto* object = Engine::GameObject::Create("Portrait", canvas);
        rect = &object->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({200, 200});
        group = &object->AddComponent<ImageGroup>();
    }
    // Collects the draw commands without stepping a frame. The tests also call it just to have
    // changed layers rebuilt, since setting sprites alone does not update the material.
    Engine::DrawList Draw() {
        Engine::DrawList list;
        Engine::Canvas::DrawAll(list);
        return list;
    }

    Testing::HeadlessApp app;
    Engine::GameObject* canvas = nullptr;
    Engine::RectTransform* rect = nullptr;
    ImageGroup* group = nullptr;
};

TEST_F(ImageGroupTest, EmptyEntriesLeaveNoGapInTheLayerNumbers) {
    const auto a = Picture(64, 64), b = Picture(64, 64);
    group->SetSprites({a, nullptr, b});
    const Engine::DrawList list = Draw();
    const auto material = group->material();
    EXPECT_EQ(material->GetTexture("_Tex0"), a->texture);
    // The sprite was third in the list but gets number 1, because empty entries are removed before
    // numbering.
    EXPECT_EQ(material->GetTexture("_Tex1"), b->texture);
    EXPECT_EQ(material->GetTexture("_Tex2"), nullptr);
    // The keyword carries the highest layer number, not the count: two layers give TEX_1.
    EXPECT_TRUE(material->IsKeywordEnabled("TEX_1"));
    EXPECT_FALSE(material->IsKeywordEnabled("TEX_2"));
    // One pass per layer, body first, over one shared quad.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, a->texture);
    EXPECT_EQ(list.commands[1].texture, b->texture);
    EXPECT_EQ(list.commands[0].vertices.size(), 4u);
    EXPECT_EQ(group->Quads().size(), 1u);
}

TEST_F(ImageGroupTest, AllEmptyEntriesClearTheLayersAndDrawNothing) {
    group->SetSprites({Picture(8, 8)});
    // Draws a real layer first, so that there is a texture and a keyword to clear afterwards.
    Draw();
    group->SetSprites({nullptr, nullptr});
    const Engine::DrawList list = Draw();
    // The highest number of no layers is 0 - 1 = -1, and the keyword is spelled with it.
    EXPECT_TRUE(group->material()->IsKeywordEnabled("TEX_-1"));
    EXPECT_EQ(group->material()->GetTexture("_Tex0"), nullptr);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(ImageGroupTest, TheSameSpritesInTheSameOrderRebuildNothing) {
    const auto a = Picture(8, 8);
    group->SetSprites({a});
    Draw();
    group->material()->SetTexture("_Tex0", nullptr); // would be set again by a rebuild
    group->SetSprites({a});
    Draw();
    // The texture is still missing, so setting an equal list was recognised as no change.
    EXPECT_EQ(group->material()->GetTexture("_Tex0"), nullptr);
    // The visible layers are the same, but the lists are compared as given, empty entries
    // included, so this one rebuilds and restores the texture.
    group->SetSprites({a, nullptr});
    Draw();
    EXPECT_EQ(group->material()->GetTexture("_Tex0"), a->texture);
}

TEST_F(ImageGroupTest, PreserveAspectFitsTheFirstLayerInsideTheRect) {
    group->SetSprites({Picture(100, 200)});
    group->SetPreserveAspect(true);
    Draw();
    ASSERT_EQ(group->Quads().size(), 1u);
    const Engine::Rect q = group->Quads().front();
    // The height is the tighter limit: 200 / 200 = 1 against 200 / 100 = 2 for the width. The
    // picture is therefore drawn at 100 by 200 and centred.
    EXPECT_FLOAT_EQ(q.width, 100);
    EXPECT_FLOAT_EQ(q.height, 200);
    EXPECT_FLOAT_EQ(q.x, -50); // 50 right of the full rect's left edge at -100
}

TEST_F(ImageGroupTest, AssigningAMaterialIsRefused) {
    const auto own = group->material();
    // The group keeps its layers in its own material, so a foreign one is turned away with a log
    // entry and the old one stays.
    group->SetMaterial(std::make_shared<Engine::Material>());
    EXPECT_EQ(group->material(), own);
    EXPECT_TRUE(app.Logs().Contains("Trying to set ImageGroup material!"));
}

} // namespace
