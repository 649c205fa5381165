#pragma once
// The flavour of OpenGL the window asks for and its shaders are written in,
// kept in this one place: OpenGL 3.3 core on the desktop; OpenGL ES 3.0
// (WebGL2) in the browser, whose shaders also need default precisions.
// GlslHeader (gl_program.h), the shaders' first lines, is defined with each
// profile.
namespace patrol {

// Sets the context attributes; called before the window is made.
void RequestGlContext();
// What the context is called in messages ("OpenGL 3.3 core").
const char* GlContextName();
// Dear ImGui's renderer takes the version line alone.
const char* GlslVersionLine();

} // namespace patrol
