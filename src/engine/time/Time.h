#pragma once

namespace engine {

class Time {
public:
    static inline float deltaTime = 0;          // game seconds of this frame (scaled)
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline double time = 0;              // game seconds since start
    static inline double realtimeSinceStartup = 0;
    static inline float timeScale = 1;          // 0 freezes game time
    static inline long frameCount = 0;
    static inline int targetFrameRate = 60;
    static constexpr float fixedStep = 1.0f / 60.0f;
};

} // namespace engine
