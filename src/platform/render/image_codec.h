#pragma once
// PNG reading and writing (stb), kept to one file: stb is compiled static there, so no other
// library's copy of stb can clash with ours. Engine layer only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace sd {

// Decodes an image file into 8-bit RGBA, bottom row first.
Status DecodeImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
// Encodes 8-bit RGBA given bottom row first as PNG bytes (top row first, as PNG stores it).
bool EncodePng(const uint8_t* rgba, int w, int h, std::vector<uint8_t>& out);

}  // namespace sd
