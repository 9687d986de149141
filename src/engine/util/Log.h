#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine log. Lines go to stderr and to any attached sink (tests, the developer panel).
class Log {
public:
    enum class Level { Info, Warning, Error };
    static void Info(const std::string& _line);
    static void Warning(const std::string& _line);
    static void Error(const std::string& _line);
    static void Write(Level _level, const std::string& _line);

    using Sink = std::function<void(Level, const std::string&)>;
    // Returns an id for RemoveSink.
    static int AddSink(Sink _sink);
    static void RemoveSink(int _id);
    // Off by default under tests that want quiet output; the sinks still see every line.
    static void SetEcho(bool _toStderr);
};

} // namespace engine
