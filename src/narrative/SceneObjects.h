#pragma once
// The named content of a story scene as built, for commands that refer to it by name.

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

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
    std::map<std::string, SayDialog*, std::less<>> sayDialogs;
    std::map<std::string, MenuDialog*, std::less<>> menuDialogs;
    std::map<std::string, View*, std::less<>> views;
    std::map<std::string, Stage*, std::less<>> stages;
    std::map<std::string, Engine::GameObject*, std::less<>> objects; // every named object

    template <class T>
    static T* Find(const std::map<std::string, T*, std::less<>>& map, std::string_view name) {
        const auto it = map.find(name);
        return it == map.end() ? nullptr : it->second;
    }
};

} // namespace Tessel
