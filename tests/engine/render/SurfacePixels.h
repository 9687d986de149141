/*
 * Copies a surface's pixels into a vector, so tests can compare whole pictures with ==.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>
#include <SDL2/SDL.h>

// The surface's 32-bit pixels, row after row without the padding.
inline std::vector<uint32_t> SurfacePixels(const SDL_Surface* _surface) {
    std::vector<uint32_t> out(static_cast<size_t>(_surface->w) * _surface->h);
    // Pitch is in bytes and may exceed w * 4, so rows are copied one by one.
    for (int y = 0; y < _surface->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * _surface->w],
                    static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(y) * _surface->pitch,
                    static_cast<size_t>(_surface->w) * 4);
    return out;
}
