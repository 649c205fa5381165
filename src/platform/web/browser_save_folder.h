#pragma once
// The browser's data folder: a folder of the page's file system kept in its
// IndexedDB store (emscripten's IDBFS). Mounted and read back once before
// the game starts; written back after every save (SaveFolderWritten), one
// write-back at a time, with a later save waiting for the one under way.
namespace patrol {

// Mounts `path` and calls `ready` once the saved files are in it (a first
// visit finds it empty; a store that cannot be read leaves it empty too, and
// the game starts fresh).
void MountSaveFolder(const char* path, void (*ready)());

} // namespace patrol
