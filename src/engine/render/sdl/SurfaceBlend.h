#pragma once
#include <cstdint>
#include <vector>
#include <SDL2/SDL.h>

namespace engine {

// How the picture's pixels lie in memory: bytes R, G, B, A (the painted sprites), or 32-bit ARGB words (the
// rendered text lines).
enum class BlendSource { RgbaBytes, ArgbWords };

// Lays a picture (_w x _h, rows _srcPitch bytes apart) over an ARGB8888 surface at (_x, _y), inside _clip, with
// its alpha scaled by _alphaMod, with the very sums and roundings of SDL's software renderer when it copies a
// blended texture: a frame drawn this way is the same bytes as one drawn through SDL, without the texture copies
// and without SDL's slower per-pixel path.
void BlendOnto(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t* _src, int _srcPitch, int _w, int _h,
               BlendSource _format, int _x, int _y, uint8_t _alphaMod);

// Where each row of a picture (in either layout: the alpha byte is the fourth) is not clear: row r shows at most
// columns [_seen[2r], _seen[2r + 1]), both _w for a wholly clear row. Worked out once for a kept picture.
void SeenColumns(const uint8_t* _src, int _srcPitch, int _w, int _h, std::vector<int32_t>& _seen);

// BlendOnto with SeenColumns of the picture: the clear ends of its rows are not even read. _seen's rows begin at
// _src's row, its columns _seenX columns left of _src's (a part of a kept picture passes its offset in it).
// Gives the same bytes as BlendOnto.
void BlendOnto(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t* _src, int _srcPitch, int _w, int _h,
               BlendSource _format, int _x, int _y, uint8_t _alphaMod, const int32_t* _seen, int _seenX);

// Lays _n pixels of one colour (bytes R, G, B, A) over row _y of the surface from column _x, inside _clip, with
// the same sums as BlendOnto gives a picture of that colour.
void BlendSpan(SDL_Surface* _dst, const SDL_Rect& _clip, const uint8_t _rgba[4], int _x, int _y, int _n,
               uint8_t _alphaMod);

// A piece of a row of a box: a run of one colour (value: its bytes R, G, B, A) or a stretch of pixels (value:
// where their bytes R, G, B, A start in a buffer), n columns from column x of the box.
struct RowPiece {
    int x = 0, n = 0;
    uint32_t value = 0;
    bool constant = false;
};

// Lays _count pieces of one row of a box over row _y of the surface, in their order: the box's column 0 lies at
// surface column _boxX, each piece is cut to the box's columns [_from, _to) and to _clip, stretches read from
// _pixels, and the alpha is scaled by _alphaMod. The same bytes as BlendSpan and BlendOnto give piece by piece.
void BlendPieces(SDL_Surface* _dst, const SDL_Rect& _clip, int _y, const RowPiece* _pieces, size_t _count,
                 const uint8_t* _pixels, int _boxX, int _from, int _to, uint8_t _alphaMod);

// Fills the whole surface with one ARGB8888 word, the bytes SDL's clear writes. SDL's own fill streams past the
// caches, so the blends that follow would read every pixel back from memory; this one leaves it in the cache.
void FillSurface(SDL_Surface* _dst, uint32_t _argb);

// Which steps the blends take: the widest this processor runs (the default), or the plain SSE2 ones every
// x86-64 processor has. Both give the same bytes; tests lay each against SDL.
enum class BlendSteps { Widest, Plain };
void UseBlendSteps(BlendSteps _steps);
// Whether this processor runs wider steps than the plain ones.
bool HasWideBlendSteps();
// Whether the wider steps are the ones in use (other kernels that come in both forms follow the blends' choice).
bool WideBlendStepsInUse();

} // namespace engine
