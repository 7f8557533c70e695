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
          if (err) console.error("stored data not written to the browser's storage: " + err);
          done();
        });
      },
      exitCode);
}
#else
void PersistData() {}
void FrameDone(unsigned long long) {}
void RunEnded(int) {}
#endif

}  // namespace sd::Browser
