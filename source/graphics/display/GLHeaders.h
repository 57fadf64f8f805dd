#pragma once

// Fixed-function OpenGL with the 1.3-1.5 entry points (multitexture, buffer
// binding) taken straight from the library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
