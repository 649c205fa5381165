#pragma once
// Compiling and linking the window's GLSL programs. Sources are written
// without a version line: CompileProgram puts GlslHeader() before them, so
// one place says which GLSL the window speaks. The shaders keep to what
// OpenGL 3.3 core and OpenGL ES 3.0 share.
#include <string>

namespace patrol {

// The version line every shader of the window starts with. For OpenGL ES
// 3.0 it is "#version 300 es" followed by the precisions ES leaves without
// a default: float, int, sampler2DShadow and usampler2D (highp for all).
const char* GlslHeader();

// The linked program, or 0 with `error` holding the compiler's or linker's
// log. `defines` goes between the header and each source.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                        const std::string& defines = {});

} // namespace patrol
