#include "platform/web/browser_save_folder.h"

#include "platform/prefs/save_folder.h"

#include <emscripten.h>

namespace patrol {
namespace {

// clang-format off
EM_JS(void, MountIdbFolder, (const char* pathText, void* ready), {
    const path = UTF8ToString(pathText);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.patrolSaves = {busy: false, again: false, path: path};
    FS.syncfs(true, function(error) {
        if (error) console.warn("The saved games could not be read back: " + error);
        dynCall("v", ready, []);
    });
});

// One write-back at a time: a save made while one is under way asks for
// another once it ends, which then carries every save made meanwhile.
EM_JS(void, WriteBackIdbFolder, (), {
    const saves = Module.patrolSaves;
    if (!saves) return;
    if (saves.busy) {
        saves.again = true;
        return;
    }
    const writeBack = function() {
        saves.busy = true;
        saves.again = false;
        FS.syncfs(false, function(error) {
            if (error) console.warn("Saving to the browser's storage failed: " + error);
            saves.busy = false;
            if (saves.again) writeBack();
            else if (Module.onSaved) Module.onSaved();
        });
    };
    writeBack();
});
// clang-format on

} // namespace

void MountSaveFolder(const char* path, void (*ready)())
{
    MountIdbFolder(path, reinterpret_cast<void*>(ready));
}

void SaveFolderWritten()
{
    WriteBackIdbFolder();
}

} // namespace patrol
