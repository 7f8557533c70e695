/*
 * Keeps a limited album of win photos in which the file name is the only record of when a photo
 * was taken. Keeping a photo writes it under a free name, then lists the folder again and removes
 * what lies beyond the limit. Listing and removal share one scan that parses and sorts the names,
 * so the name format written and the one parsed must change together.
 */
#include "capture/photo_album.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/render/texture.h"

namespace photo_album {

namespace fs = std::filesystem;

namespace {

// A kept photo's place in time, read back from its name.
struct Entry {
  std::string path;
  std::string stamp;  // YYYYMMDD-HHMMSS
  int copy = 1;       // 2 for "-2", ...
};

// "level-<digits>-<8 digits>-<6 digits>[-<digits>].png" -> its entry; false for any other name.
bool Parse(const fs::path& file, Entry& out) {
  const std::string name = file.filename().string();
  int level = 0, copy = 1, used = 0;
  char date[9] = {}, time[7] = {};
  if (name.rfind("level-", 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
  const std::string stem = name.substr(0, name.size() - 4);
  // The %n stores how many characters were read but is not counted in the result, hence 3.
  // "level-12-20240131-093005-2" gives used = 24 and leaves "-2". The widths 8 and 6 leave room
  // for the closing zero.
  if (std::sscanf(stem.c_str(), "level-%d-%8[0-9]-%6[0-9]%n", &level, date, time, &used) != 3) return false;
  // The widths are upper limits only, so shorter runs of digits are turned away here.
  if (std::string(date).size() != 8 || std::string(time).size() != 6) return false;
  const std::string rest = stem.substr(static_cast<size_t>(used));
  if (!rest.empty()) {
    int tail = 0;
    // The whole rest must be used up, which rejects "-2x". A "-1" is rejected because Keep starts
    // numbering at 2.
    if (std::sscanf(rest.c_str(), "-%d%n", &copy, &tail) != 1 || static_cast<size_t>(tail) != rest.size() || copy < 2)
      return false;
  }
  out = {file.string(), std::string(date) + "-" + time, copy};
  return true;
}

std::vector<Entry> Entries(const std::string& dataDir) {
  std::vector<Entry> all;
  std::error_code ec;
  // A missing folder sets ec, so the loop does not run and the list is empty.
  for (fs::directory_iterator it(fs::path(dataDir) / kFolder, ec), end; !ec && it != end; it.increment(ec)) {
    Entry e;
    if (it->is_regular_file(ec) && Parse(it->path(), e)) all.push_back(std::move(e));
  }
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    // The stamp has a fixed width with the largest unit first, so comparing text compares time.
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    // Copies compare as numbers, which puts 10 ahead of 9; the path settles ties between levels
    // that share a stamp.
    return a.copy != b.copy ? a.copy > b.copy : a.path > b.path;
  });
  return all;
}

}  // namespace

SaveResult Keep(const std::string& dataDir, const sd::Texture& photo, int level,
                std::chrono::system_clock::time_point when) {
  if (dataDir.empty()) return {kFolder, "photos: no data folder to keep the photo in"};
  const fs::path folder = fs::path(dataDir) / kFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return {folder.string(), "photos: cannot make the folder " + folder.string() + ": " + ec.message()};
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string stem = fmt::format("level-{}-{}", level, stamp);
  fs::path path = folder / (stem + ".png");
  // If the check itself fails, exists returns false and the loop ends with the current name.
  for (int copy = 2; fs::exists(path, ec); ++copy) path = folder / fmt::format("{}-{}.png", stem, copy);
  SaveResult written = CameraCapture::saveTexture(path.string(), &photo);
  if (!written.ok()) return written;
  // Read after the write, so the new photo counts towards the limit: with 51 entries, index 50
  // goes. A failed removal does not change the result.
  const std::vector<Entry> kept = Entries(dataDir);
  for (size_t i = kKeep; i < kept.size(); ++i) fs::remove(kept[i].path, ec);
  return written;
}

std::vector<std::string> List(const std::string& dataDir) {
  std::vector<std::string> paths;
  for (Entry& e : Entries(dataDir)) paths.push_back(std::move(e.path));
  return paths;
}

}  // namespace photo_album
