// The one place stb's image reader and writer are compiled (see image_codec.h).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

#include "platform/render/image_codec.h"

namespace sd {

// The file is always expanded to four channels, so `n`, the channel count stored in the file,
// plays no part in the size: a 3 x 2 picture gives 3 * 2 * 4 = 24 bytes.
Status DecodeImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  int n = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  // The flip setting is global to stb's reader and outlasts the call, so it is put back at once,
  // on the failure path too.
  stbi_set_flip_vertically_on_load(0);
  if (!data)
    return Status::Fail(path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read as a PNG"));
  rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return {};
}

bool EncodePng(const uint8_t* rgba, int w, int h, std::vector<uint8_t>& out) {
  out.clear();
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        auto* b = static_cast<const uint8_t*>(data);
        // Appending works however many pieces the writer delivers; that is why `out` is cleared
        // first.
        v->insert(v->end(), b, b + size);
      },
      &out, w, h, 4, rgba, w * 4);
  stbi_flip_vertically_on_write(0);
  return ok != 0;
}

}  // namespace sd
