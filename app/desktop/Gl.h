#pragma once

// The OpenGL 3.3 core entry points, declared by the system headers and exported by libGL
// (GL_GLEXT_PROTOTYPES comes from the build).
#include <GL/gl.h>
#include <GL/glext.h>
