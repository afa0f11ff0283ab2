/*
 * Turns each entry of a scene's object list into an inactive engine object with the components its
 * kind calls for, and files it by name so story commands can find it. Build hands the entries in
 * list order to one Builder; Make creates and registers the bare object first, then passes it to
 * the maker for its kind, which adds the components and files the typed pointer. Kinds with a
 * picture or text go through Rect, which supplies a canvas when the parent has no rect. Parents
 * are looked up among the objects already registered, so a parent has to come earlier in the list
 * than its children.
 */
#include "narrative/SceneObjectBuilder.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "narrative/MusicManager.h"
#include "narrative/Stage.h"
#include "narrative/StoryServices.h"
#include "ui/SFXSourceListener.h"

namespace Tessel {

namespace {

using Object = Engine::SceneDocument::Object;

// Just under the stages, as the scene's pictures have always been.
constexpr int kObjectSortingOrder = Stage::kSortingOrder - 1;

// Text that does not parse as a color gives white, a tint that leaves a picture in its own colors.
Engine::Color ColorOf(const std::string& text) {
    const auto c = Engine::ParseRichTextColor(text);
    return c ? Engine::Color{c->r, c->g, c->b, c->a} : Engine::Color::White();
}

// Starting size in canvas units. For an Image the 200 by 200 lasts only if no sprite loads, as
// MakeControl then switches to the sprite's native size.
Engine::Vector2 DefaultSize(const std::string& kind) {
    if (kind == "Toggle")
        return {80, 80};
    if (kind == "Slider")
        return {600, 40};
    if (kind == "Button")
        return {400, 120};
    if (kind == "Image")
        return {200, 200};
    return {600, 100}; // Text, InputField
}

// Lives for one Build call and owns nothing: both collections belong to the caller and have to
// outlive it.
class Builder {
public:
    Builder(SceneObjects& objects, std::vector<Engine::GameObject*>& made) : mObjects(objects), mMade(made) {}

    // A parent name that is not registered yet gives no parent, just as an entry that names none.
    void Make(const Object& data) {
        Engine::GameObject* parent = data.parent.empty() ? nullptr : SceneObjects::Find(mObjects.objects, data.parent);
        Engine::GameObject* object = Engine::GameObject::Create(data.name, parent);
        // Switched off before the first component goes on, so each one is added to an object that
        // is already inactive.
        object->SetActive(false);
        mMade.push_back(object);
        // A repeated name takes over the map entry, and later children attach to the newer object.
        // The earlier one stays in mMade and is still woken.
        mObjects.objects[data.name] = object;
        if (!data.tag.empty())
            object->SetTag(data.tag);
        // The three kinds tested here need no control layout. Whatever else arrives goes to
        // MakeControl, whose last branch takes any kind it does not recognize as an InputField.
        if (data.kind == "Sprite")
            MakeSprite(*object, data, parent);
        else if (data.kind == "AudioSource")
            MakeAudioSource(*object, data);
        else if (data.kind == "Camera")
            MakeCamera(*object, data);
        else
            MakeControl(*object, data, parent);
    }

private:
    // Gives null for an entry without a picture and when no loader is installed, so callers have
    // to cope with an image that has no sprite.
    std::shared_ptr<Engine::Sprite> Load(const std::string& path) const {
        const auto& load = StoryServices::Get().loadSprite;
        return path.empty() || !load ? nullptr : load(path);
    }

    // A camera of the scene besides the main one, for the view commands that name it.
    static void MakeCamera(Engine::GameObject& object, const Object& data) {
        object.transform().SetLocalPosition({data.x, data.y, 0});
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.orthographicSize = data.size;
        camera.depth = data.depth;
    }

    // A UI object sits in its parent's rect, or on a canvas of its own when it has none: a
    // holder object, as a canvas's own rect is always the whole screen.
    Engine::RectTransform& Rect(Engine::GameObject& object, const Object& data, Engine::GameObject* parent) {
        // A parent may exist and still have no rect, for example a camera or a sprite entry
        // without a picture; its UI children then get a canvas too. A root Button named Menu ends
        // up under "Menu Canvas".
        if (!parent || !parent->GetComponent<Engine::RectTransform>()) {
            Engine::GameObject* holder = Engine::GameObject::Create(data.name + " Canvas", parent);
            holder->SetActive(false);
            // The holder has to be woken with the rest, but it stays out of the name map, so scene
            // entries cannot find it as a parent. The entry's order is used just below and nowhere
            // else: a child inside a parent's rect ignores it.
            mMade.push_back(holder);
            holder->AddComponent<Engine::RectTransform>();
            holder->AddComponent<Engine::Canvas>().sortingOrder = data.order.value_or(kObjectSortingOrder);
            object.SetParent(holder, false);
        }
        return object.AddComponent<Engine::RectTransform>();
    }

    // A picture over the stage, full-screen and touchable through its box (moved by x, y).
    void MakeSprite(Engine::GameObject& object, const Object& data, Engine::GameObject* parent) {
        // Without a picture the entry is only a place in the scene: no rect, no image, and no
        // entry among the sprites.
        if (data.sprite.empty()) {
            object.transform().SetLocalPosition({data.x, data.y, 0});
            return;
        }
        auto& rect = Rect(object, data, parent);
        // Stretch comes first, so that x and y then shift a rect that already fills its parent.
        rect.Stretch();
        rect.SetAnchoredPosition({data.x, data.y});
        auto& image = object.AddComponent<Engine::Image>();
        image.SetSprite(Load(data.sprite));
        image.SetColor(ColorOf(data.color));
        // A picture of another shape than the screen is fitted inside the rect instead of being
        // distorted.
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        object.AddComponent<Engine::BoxCollider2D>();
        mObjects.sprites[data.name] = &image;
    }

    // The text sits on a child that fills the object and ignores raycasts, so a tap on the words
    // reaches the control's own graphic. The label is returned because Toggle and InputField still
    // change its alignment.
    Engine::TextLabel& Label(Engine::GameObject& object, const std::string& name, const std::string& text,
                             Engine::Color color) {
        Engine::GameObject* child = Engine::GameObject::Create(name, &object);
        child->AddComponent<Engine::RectTransform>().Stretch();
        auto& label = child->AddComponent<Engine::TextLabel>();
        label.SetText(text);
        label.SetColor(color);
        label.SetAlignment(Engine::TextAlignment::Center);
        label.SetRaycastTarget(false);
        return label;
    }

    // A plain dark image inside the object's rect, `inset` from its edges (a mark, a fill).
    static Engine::Image& Inset(Engine::GameObject& object, const char* name, float inset) {
        // The inset is taken off at all four edges: 12 inside an 80 by 80 toggle leaves a 56 by 56
        // mark, and 0 covers the whole rect.
        Engine::GameObject* child = Engine::GameObject::Create(name, &object);
        auto& rect = child->AddComponent<Engine::RectTransform>();
        rect.Stretch();
        rect.SetOffsetMin({inset, inset});
        rect.SetOffsetMax({-inset, -inset});
        auto& image = child->AddComponent<Engine::Image>();
        image.SetColor(Engine::Color::Black());
        image.SetRaycastTarget(false);
        return image;
    }

    // The image is added even when no sprite loads, so a control always has a target graphic.
    Engine::Image& Picture(Engine::GameObject& object, const Object& data) {
        auto& image = object.AddComponent<Engine::Image>();
        image.SetSprite(Load(data.sprite));
        image.SetColor(ColorOf(data.color));
        return image;
    }

    // With both anchors at the parent's center, the size delta is the real size and x, y count
    // from that center: a Button at 0, -300 is 400 by 120 and sits 300 units below the middle.
    void MakeControl(Engine::GameObject& object, const Object& data, Engine::GameObject* parent) {
        auto& rect = Rect(object, data, parent);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(DefaultSize(data.kind));
        rect.SetAnchoredPosition({data.x, data.y});
        const Engine::Color color = ColorOf(data.color);
        if (data.kind == "Image") {
            auto& image = Picture(object, data);
            // Only the Image kind takes its sprite's size; Button, Toggle and Slider keep the
            // default and fit the picture into it.
            if (image.sprite())
                image.SetNativeSize();
            mObjects.images[data.name] = &image;
        } else if (data.kind == "Text") {
            auto& label = object.AddComponent<Engine::TextLabel>();
            label.SetText(data.text);
            label.SetColor(color);
            mObjects.texts[data.name] = &label;
        } else if (data.kind == "Button") {
            auto& image = Picture(object, data);
            auto& button = object.AddComponent<Engine::Button>();
            button.targetGraphic = Engine::Ref<Engine::Graphic>(&image);
            // The entry's color already tints the button's picture, so the caption is plain black.
            if (!data.text.empty())
                Label(object, "Text", data.text, Engine::Color::Black());
            mObjects.buttons[data.name] = &button;
        } else if (data.kind == "Toggle") {
            auto& box = Picture(object, data);
            auto& check = Inset(object, "Checkmark", 12);
            auto& toggle = object.AddComponent<Engine::Toggle>();
            toggle.targetGraphic = Engine::Ref<Engine::Graphic>(&box);
            toggle.graphic = Engine::Ref<Engine::Graphic>(&check);
            // Set without notifying, so that building the scene does not count as a change made by
            // the player.
            toggle.SetIsOnWithoutNotify(data.isOn);
            if (!data.text.empty()) {
                auto& label = Label(object, "Label", data.text, color);
                auto& labelRect = *label.GetComponent<Engine::RectTransform>();
                // Moves the caption out to the right of the box, at the box's height. For a box 80
                // wide the right edge is at 40 from its center, so the text runs from 60 to 460.
                labelRect.SetAnchors({1, 0}, {1, 1});
                labelRect.SetPivot({0, 0.5f});
                labelRect.SetSizeDelta({400, 0});
                labelRect.SetAnchoredPosition({20, 0});
                label.SetAlignment(Engine::TextAlignment::Left);
            }
            mObjects.toggles[data.name] = &toggle;
        } else if (data.kind == "Slider") {
            auto& track = Picture(object, data);
            auto& fillImage = Inset(object, "Fill", 0);
            auto& slider = object.AddComponent<Engine::Slider>();
            slider.targetGraphic = Engine::Ref<Engine::Graphic>(&track);
            slider.fillRect = Engine::Ref<Engine::RectTransform>(fillImage.GetComponent<Engine::RectTransform>());
            // The limits go in before the value, so that the value is set with its own range in
            // place.
            slider.SetMinValue(data.minValue);
            slider.SetMaxValue(data.maxValue);
            slider.SetValueWithoutNotify(data.value);
            mObjects.sliders[data.name] = &slider;
        } else { // InputField
            // The box is a plain image: the entry's sprite is not used here, and its color goes to
            // the typed text.
            auto& box = object.AddComponent<Engine::Image>();
            auto& field = object.AddComponent<Engine::InputField>();
            field.targetGraphic = Engine::Ref<Engine::Graphic>(&box);
            auto& label = Label(object, "Text", {}, color);
            label.SetAlignment(Engine::TextAlignment::Left);
            // The label is connected before the text is set, so the field already has somewhere to
            // show it.
            field.textComponent = Engine::Ref<Engine::TextLabel>(&label);
            field.SetTextWithoutNotify(data.text);
            mObjects.inputFields[data.name] = &field;
        }
    }

    // Heard only through the scene's audio commands, never on its own at the start; a sound
    // effect, so the player's sound toggle mutes it.
    void MakeAudioSource(Engine::GameObject& object, const Object& data) {
        object.transform().SetLocalPosition({data.x, data.y, 0});
        auto& source = object.AddComponent<Engine::AudioSource>();
        object.AddComponent<Talvorin::SFXSourceListener>().defaultCategory = Talvorin::SFXSourceListener::Category::SFX;
        source.playOnAwake = false;
        // An entry without a clip still makes a source, which commands can find by name.
        if (!data.clip.empty())
            source.SetClip(MusicManager::Clip(data.clip));
        source.SetVolume(data.volume);
        source.SetLoop(data.loop);
        mObjects.audioSources[data.name] = &source;
    }

    SceneObjects& mObjects;
    std::vector<Engine::GameObject*>& mMade;
};

} // namespace

// Adds to both collections without clearing them, so objects registered before the call can serve
// as parents.
void SceneObjectBuilder::Build(const std::vector<Object>& list, SceneObjects& objects,
                               std::vector<Engine::GameObject*>& made) {
    Builder builder(objects, made);
    for (const Object& data : list)
        builder.Make(data);
}

} // namespace Tessel
