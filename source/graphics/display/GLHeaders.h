#pragma once

// Fixed-function OpenGL with the 1.3-1.5 entry points (multitexture, buffer
// binding) taken straight from the library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

// Whether the blend function is the usual one (source alpha over one minus
// it): an opaque colour then replaces what lies under it, and shapes held
// back light the same pixels as drawn at once.
inline bool UsualBlendFunction()
{
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    return source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA;
}
