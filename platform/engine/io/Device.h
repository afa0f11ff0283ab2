#pragma once
// What the game knows of the machine it runs on, and the one way it hands a link to it.

#include <string>

namespace Engine {

class Device {
public:
    // 32 hexadecimal digits made once per installation and kept in the data folder,
    // readable only by its user (it serves as a login credential).
    static std::string DeviceId();
    static std::string DeviceModel();     // the machine's hardware name, from uname
    static std::string OperatingSystem(); // system name and release, from uname

    static std::string ApplicationVersion(); // "2.42" unless set
    static void SetApplicationVersion(std::string version);

    // Windowed: hands the address to xdg-open, without a shell. Headless: only logs it.
    // Only addresses with a scheme ("https:", "mailto:") are opened.
    static void OpenURL(const std::string& url);

    // The application's own flag (Engine::Application::IsHeadless).
    static bool IsHeadless();
    static void SetHeadless(bool headless);
};

} // namespace Engine
