#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Facts about the device and the install, and the few calls into the system.
class PlatformInfo {
public:
    // The device language as a code: 0 Korean, 1 English, 2 Japanese, 3 Chinese, 4 Russian, 5 Thai,
    // 6 German. From SetDeviceLanguage, else LC_ALL, LC_MESSAGES, LANG ("ko_KR.UTF-8" -> 0);
    // anything else is English.
    static int deviceLanguage();
    static void SetDeviceLanguage(int _code);
    static void ResetDeviceLanguage();
    static int LanguageFromLocale(const std::string& _locale);

    // Whether the application came from a store; true unless set otherwise (or the setting
    // INSTALLED_FROM_STORE says so).
    static bool installedFromStore();
    static void SetInstalledFromStore(bool _fromStore);

    // Opens an http or https address in the system browser (SDL_OpenURL). Anything else is refused
    // with a log line. Returns whether the address was handed to the system.
    static bool OpenURL(const std::string& _url);
    static bool IsOpenableURL(const std::string& _url);
    // Tests and headless runs: receives the address instead of the system browser (nullptr restores it).
    static void SetURLOpener(bool (*_opener)(const std::string&));

    // Asks the application to quit (Application::Quit).
    static void Quit();
};

// Copies every error line of the engine log into a file (errors.log in the data folder by default).
// A file that reaches kErrorLogLimit bytes becomes "<file>.1" (replacing the older one) and a new
// file begins, so the log never holds more than about twice the limit.
class ErrorLog {
public:
    static constexpr uintmax_t kErrorLogLimit = 1024 * 1024;
    static bool Attach(const std::string& _path = "");
    static void Detach();
    static const std::string& path();
};

} // namespace engine
