// Linked into the programs of the sanitizer build only (STARDASH_KEEP_GL_DRIVER).
//
// The EGL loader unloads the GL driver (.../dri/*_dri.so) when the display is terminated.
// Whatever the driver still holds in its own globals then has no owner left, and the leak
// check at exit reports it with an "<unknown module>" stack that no suppression can name.
// Keeping only that driver mapped leaves its memory reachable; every other library still
// unloads as usual, so an unload fault of ours is not hidden.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
  static int (*next)(void*) = NULL;
  if (!next) next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
  struct link_map* map = NULL;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && strstr(map->l_name, "/dri/") &&
      strstr(map->l_name, "_dri.so"))
    return 0;
  return next(handle);
}
