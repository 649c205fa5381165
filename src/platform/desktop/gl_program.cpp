/*
 * Builds a GLSL program from two sources: each stage is compiled with the shared header and the
 * caller's defines in front, then both are linked. A failure at any step deletes what was made so
 * far, fills the error and returns 0.
 */
#include "platform/desktop/gl_program.h"

#include <epoxy/gl.h>

namespace patrol {
namespace {

GLuint CompileStage(GLenum stage, const std::string& source, std::string& error)
{
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
}

} // namespace

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                        const std::string& defines)
{
    // GLSL wants the version line first, so the defines follow it; each define must bring its own
    // line end.
    const std::string head = GlslHeader() + defines;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertexSource, error);
    if (vs == 0) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // This only marks the shaders for deletion: they live on while attached and go with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
}

} // namespace patrol
