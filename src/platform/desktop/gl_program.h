#pragma once
// Compiling and linking the window's GLSL programs (OpenGL 3.3 core).
#include <string>

namespace patrol {

// The linked program, or 0 with `error` holding the compiler's or linker's log.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace patrol
