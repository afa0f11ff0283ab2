#pragma once
// The named content of a story scene as built, for commands that refer to it by name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class TextLabel;
class Toggle;
} // namespace Engine

namespace Tessel {

class Character;
class Flowchart;
class MenuDialog;
class SayDialog;
class Stage;
class View;

struct SceneObjects {
    Flowchart* flowchart = nullptr;
    std::map<std::string, Character*, std::less<>> characters;
    std::vector<Character*> charactersInFileOrder; // a reference's place among the file's characters
    std::map<std::string, SayDialog*, std::less<>> sayDialogs;
    std::map<std::string, MenuDialog*, std::less<>> menuDialogs;
    std::map<std::string, View*, std::less<>> views;
    std::map<std::string, Stage*, std::less<>> stages;
    std::map<std::string, Engine::GameObject*, std::less<>> objects; // every named object
    // The "objects" section by kind, each under its object's name. A scene may destroy its
    // objects: what outlives the build holds Refs, not these pointers.
    std::map<std::string, Engine::Image*, std::less<>> sprites; // kind Sprite with a picture
    std::map<std::string, Engine::Image*, std::less<>> images;
    std::map<std::string, Engine::TextLabel*, std::less<>> texts;
    std::map<std::string, Engine::Button*, std::less<>> buttons;
    std::map<std::string, Engine::Toggle*, std::less<>> toggles;
    std::map<std::string, Engine::Slider*, std::less<>> sliders;
    std::map<std::string, Engine::InputField*, std::less<>> inputFields;
    std::map<std::string, Engine::AudioSource*, std::less<>> audioSources;

    template <class T>
    static T* Find(const std::map<std::string, T*, std::less<>>& map, std::string_view name) {
        const auto it = map.find(name);
        return it == map.end() ? nullptr : it->second;
    }
};

} // namespace Tessel
