#include "narrative/handlers/KeyPressed.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/Input.h"

namespace Tessel {

void KeyPressed::Update() {
    bool happened = false;
    switch (keyPressType) {
    case KeyPressType::KeyDown: happened = Engine::Input::GetKeyDown(keyCode); break;
    case KeyPressType::KeyUp: happened = Engine::Input::GetKeyUp(keyCode); break;
    case KeyPressType::KeyRepeat: {
        const auto& repeats = Engine::Input::keysRepeated();
        happened = std::find(repeats.begin(), repeats.end(), keyCode) != repeats.end();
        break;
    }
    }
    if (happened)
        ExecuteBlock();
}

Engine::KeyCode KeyPressed::KeyCodeOf(std::string_view name) {
    using K = Engine::KeyCode;
    static constexpr std::array<std::pair<std::string_view, K>, 9> kNamed{{{"Backspace", K::Backspace},
                                                                           {"Delete", K::Delete},
                                                                           {"Return", K::Return},
                                                                           {"LeftArrow", K::LeftArrow},
                                                                           {"RightArrow", K::RightArrow},
                                                                           {"Home", K::Home},
                                                                           {"End", K::End},
                                                                           {"Tab", K::Tab},
                                                                           {"Escape", K::Escape}}};
    for (const auto& [text, key] : kNamed) {
        if (text == name)
            return key;
    }
    const auto offset = [](K first, int index) { return static_cast<K>(static_cast<int>(first) + index); };
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return offset(K::A, name[0] - 'A');
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return offset(K::Alpha0, name[5] - '0');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9')
                return K::None;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12)
            return offset(K::F1, n - 1);
    }
    return K::None;
}

} // namespace Tessel
