#pragma once
// The browser build's stand-in for epoxy's header: the window's renderer
// uses only what OpenGL ES 3.0 (WebGL2) offers, and emscripten binds it
// directly, with no loader.
#include <GLES3/gl3.h>
