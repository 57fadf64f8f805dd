/*
 * Gives the default surface behaviour: file loading and pixel read-back decline, and the colour
 * key is just stored.
 */
#include "graphics/display/ShapeSurface.h"

ShapeSurface::~ShapeSurface() = default;

bool ShapeSurface::LoadFile(const std::string&)
{
    return false;
}

void ShapeSurface::SetColorKey(int32_t key)
{
    colorKey = key;
}

bool ShapeSurface::ReadPixels(std::vector<uint8_t>&)
{
    return false;
}
