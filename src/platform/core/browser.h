#pragma once
// The page around the web build. Elsewhere every call here does nothing.

#include <string>

namespace sd::Browser {

// Writes the data folder's changes through to the page's IndexedDB store (the browser's
// disk), in the background. Called after each write of a file the player would miss.
void PersistData();

// Tells the page how many frames have run: Module.sdFrames, and Module.sdFirstFrameMs (the
// page's clock when the first one was drawn). The browser test reads them.
void FrameDone(unsigned long long frames);

// Whether OfferDownload can hand the player a file (only inside a page).
bool CanDownload();
// Offers the file at `path` (in the data folder) to the player as a download named
// `fileName`, as a link to it they clicked would. False where there is no page or the file
// cannot be read (the page's console says why).
bool OfferDownload(const std::string& path, const std::string& fileName);

// Tells the page that the run ended with `exitCode` (its hook, if it set one, is called
// once the data folder is written through); the page then stops calling frames.
void RunEnded(int exitCode);

}  // namespace sd::Browser
