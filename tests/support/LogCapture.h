#pragma once
#include <string>
#include <vector>
#include "engine/util/Log.h"

namespace testsupport {

// Collects every engine log line while alive (and keeps the console quiet meanwhile).
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        mId = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    }
    ~LogCapture() { engine::Log::RemoveSink(mId); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines equal to _line.
    int Count(const std::string& _line) const {
        int n = 0;
        for (auto& l : lines)
            n += (l == _line);
        return n;
    }
    bool AnyStartsWith(const std::string& _prefix) const {
        for (auto& l : lines)
            if (l.rfind(_prefix, 0) == 0) return true;
        return false;
    }
    // Lines holding _part anywhere.
    int CountHolding(const std::string& _part) const {
        int n = 0;
        for (auto& l : lines)
            n += (l.find(_part) != std::string::npos);
        return n;
    }
    // Any line holding _part anywhere.
    bool Any(const std::string& _part) const {
        for (auto& l : lines)
            if (l.find(_part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int mId = 0;
};

} // namespace testsupport
