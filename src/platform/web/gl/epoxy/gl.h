#pragma once
// The browser build's stand-in for epoxy's header: the window's renderer
// uses what OpenGL ES 3.0 (WebGL2) offers, and emscripten binds it directly,
// with no loader.
#include <GLES3/gl3.h>

// WebGL2 smooths edges when the context is made with samples, and has no
// switch for it afterwards: glEnable and glDisable of this name answer
// GL_INVALID_ENUM there and change nothing, which is all the window needs.
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
