#include "platform/desktop/gl_profile.h"
#include "platform/desktop/gl_program.h"

#include <SDL.h>

namespace patrol {

void RequestGlContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* GlContextName()
{
    return "WebGL2 (OpenGL ES 3.0)";
}

// ES shaders have no default precision for floats in the fragment stage,
// nor for integer, shadow, array and 3D samplers anywhere.
const char* GlslHeader()
{
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp usampler2D;\n"
           "precision highp isampler2D;\n"
           "precision highp sampler2DShadow;\n"
           "precision highp sampler2DArray;\n"
           "precision highp sampler3D;\n"
           "precision highp samplerCubeShadow;\n";
}

const char* GlslVersionLine()
{
    return "#version 300 es";
}

} // namespace patrol
