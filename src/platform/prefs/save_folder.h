#pragma once
// What makes a finished save last. On the desktop the saved files are on
// disk and a save has already flushed them, so nothing more is needed; in
// the browser the data folder is a copy in memory of the page's IndexedDB
// store, and every save is written back to it (closing the tab or a reload
// then keeps the progress).
namespace patrol {

// A save into the data folder has just completed.
void SaveFolderWritten();

} // namespace patrol
