/*
 * Writes a line to stderr when echo is on, then hands it to the attached sinks in ascending id
 * order.
 */
#include "engine/util/Log.h"
#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
// Built on first use, so a log call made during another static's construction finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
} // namespace

void Log::Info(const std::string& _line) { Write(Level::Info, _line); }
void Log::Warning(const std::string& _line) { Write(Level::Warning, _line); }
void Log::Error(const std::string& _line) { Write(Level::Error, _line); }

void Log::Write(Level _level, const std::string& _line) {
    auto& s = State();
    if (s.echo) {
        const char* tag = _level == Level::Error ? "E" : _level == Level::Warning ? "W" : "I";
        std::fprintf(stderr, "[%s] %s\n", tag, _line.c_str());
    }
    // A sink may remove itself while we call it.
    auto snapshot = s.sinks;
    // A sink removed by an earlier one in this loop still gets this line; one added meanwhile
    // first gets the next.
    for (auto& [id, sink] : snapshot) sink(_level, _line);
}

int Log::AddSink(Sink _sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks[id] = std::move(_sink);
    return id;
}

void Log::RemoveSink(int _id) { State().sinks.erase(_id); }
void Log::SetEcho(bool _toStderr) { State().echo = _toStderr; }

} // namespace engine
