/*
 * Asks SDL for an OpenGL 3.3 core context and hands out the matching names and shader version
 * lines, so the version in all four functions must change together.
 */
#include "platform/desktop/gl_profile.h"

#include "platform/desktop/gl_program.h"

#include <SDL.h>

namespace patrol {

void RequestGlContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* GlContextName()
{
    return "OpenGL 3.3 core";
}

const char* GlslHeader()
{
    return "#version 330 core\n";
}

const char* GlslVersionLine()
{
    return "#version 330 core";
}

} // namespace patrol
