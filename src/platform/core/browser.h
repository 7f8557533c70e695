#pragma once
// The page around the web build. Elsewhere every call here does nothing.

namespace sd::Browser {

// Writes the data folder's changes through to the page's IndexedDB store (the browser's
// disk), in the background. Called after each write of a file the player would miss.
void PersistData();

// Tells the page how many frames have run: Module.sdFrames, and Module.sdFirstFrameMs (the
// page's clock when the first one was drawn). The browser test reads them.
void FrameDone(unsigned long long frames);

// Tells the page that the run ended with `exitCode` (its hook, if it set one, is called
// once the data folder is written through); the page then stops calling frames.
void RunEnded(int exitCode);

}  // namespace sd::Browser
