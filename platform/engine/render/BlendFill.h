#pragma once
// A colour blended over a rectangle of a memory surface, giving the very pixels SDL's software
// renderer gives, without its per-pixel format conversions on byte-ordered RGBA surfaces.
// Private to the render module.

#include <SDL.h>

namespace Engine {

// False, touching nothing, when the surface is not SDL_PIXELFORMAT_ABGR8888: SDL must fill it.
// `rect` is clipped to `clip` and the surface (not to its clip rectangle, which SDL's renderer
// sets as it draws).
bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

// The pixels SDL's software renderer fills for a rectangle: each number truncated, at least
// a pixel wide and high. False for one too far out to hold in whole pixels.
bool FillPixels(const SDL_FRect& rect, SDL_Rect& pixels);

} // namespace Engine
