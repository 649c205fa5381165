#include "platform/prefs/save_folder.h"

namespace patrol {

// The save flushed its file and its folder itself.
void SaveFolderWritten() {}

} // namespace patrol
