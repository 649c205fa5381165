#pragma once
// `patrol gallery`: each model of content/models/ drawn offscreen the way a
// modeller checks one without starting a level: from the front, the side,
// the back and three-quarters above, then a strip of frames through each of
// its clips, standing on a ground in the game's sun, sky and shadows. The
// pictures go into one folder as PNG files with an index.html showing them.
#include <string>

namespace patrol {

struct GalleryOptions {
    std::string contentDir = "content";
    std::string out = "gallery"; // made if missing; earlier pictures of the same names are replaced
    std::string model;           // one model by name; empty: every model
    int width = 480, height = 360;
    int framesPerClip = 4;
};

// Exit status: 0; 1 when a model cannot be read (the others are still
// drawn) or the folder cannot be written; 3 when no OpenGL context can be
// made.
int RunGallery(const GalleryOptions& options);

} // namespace patrol
