/*
 * Connects the game to the web page it runs in: under Emscripten the calls run JavaScript against
 * the page's Module object and Emscripten's file system, while other builds get empty functions or
 * ones that return false. Saving and the end of a run both push the data folder out with
 * FS.syncfs, which reports back later in a callback, so neither call waits for the write. Both
 * leave storage alone unless Module.sdDataMounted is set.
 */
#include "platform/core/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sd::Browser {

#ifdef __EMSCRIPTEN__
// The page (web/shell.html) mounts the data folder on IndexedDB before the game starts.
void PersistData() {
  EM_ASM({
    if (!Module.sdDataMounted) return;
    FS.syncfs(false, function(err) {
      if (err) console.error("stored data not written to the browser's storage: " + err);
    });
  });
}

void FrameDone(unsigned long long frames) {
  EM_ASM(
      {
        Module.sdFrames = $0;
        if (Module.sdFirstFrameMs === undefined) {
          // Only the first frame gets here; later ones leave the time and the status text alone.
          Module.sdFirstFrameMs = performance.now();
          if (Module.setStatus) Module.setStatus("");
        }
      },
      static_cast<double>(frames));
}

void RunEnded(int exitCode) {
  EM_ASM(
      {
        var code = $0;
        var done = function() {
          if (Module.onRunEnded) Module.onRunEnded(code);
        };
        if (!Module.sdDataMounted) return done();
        FS.syncfs(false, function(err) {
          // A failed write is only logged, so the page still hears of the end.
          if (err) console.error("stored data not written to the browser's storage: " + err);
          done();
        });
      },
      exitCode);
}
bool CanDownload() { return true; }

bool OfferDownload(const std::string& path, const std::string& fileName) {
  // clang-format off
  return EM_ASM_INT({
    try {
      var bytes = FS.readFile(UTF8ToString($0));
      var url = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
      var a = document.createElement("a");
      a.href = url;
      a.download = UTF8ToString($1);
      document.body.appendChild(a);
      a.click();
      a.remove();
      // The browser has taken the bytes once the click is handled.
      setTimeout(function() { URL.revokeObjectURL(url); }, 1000);
      return 1;
    } catch (e) {
      // Whatever is thrown above, such as by a file that cannot be read, becomes false for the
      // caller.
      console.error("photo not offered for download: " + e);
      return 0;
    }
  }, path.c_str(), fileName.c_str()) != 0;
  // clang-format on
}
#else
bool CanDownload() { return false; }
bool OfferDownload(const std::string&, const std::string&) { return false; }
void PersistData() {}
void FrameDone(unsigned long long) {}
void RunEnded(int) {}
#endif

}  // namespace sd::Browser
