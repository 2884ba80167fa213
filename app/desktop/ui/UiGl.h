#pragma once

// The OpenGL 3.3 core entry points the interface renderer calls. Linux's libGL exports every core
// function, so they are declared by prototype and linked directly; they are valid once a 3.3 context
// is current.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
