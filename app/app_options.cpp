/*
 * Turns the command line into an AppOptions. CLI11 writes most values straight into the engine, ad
 * and bot fields, after small validators have judged the raw text; values that need translating
 * (size, art level, region, failure, skill) wait in locals until parsing has succeeded. Then the
 * steps run in order: the content folder is settled, the locals are converted, options are checked
 * against each other, and last the replay header is built from the finished result. A refusal
 * after parsing leaves the struct partly filled, so a caller should use it only when told to go
 * on.
 */
#include "app_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "output_paths.h"

namespace {

// Whole numbers are read exactly: no wrap-around, no trailing text, limits in plain digits.
bool ReadWhole(const std::string& v, long long lo, long long hi, long long& out) {
  // from_chars skips no spaces and takes no '+', so " 5" and "+5" fail. For "12x" it reads 12 and
  // stops at the x, which the end test refuses; a number too big for long long comes back as an
  // error instead of wrapping. After a refusal out may still have been changed, as with "12x".
  auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), out);
  return err == std::errc() && end == v.data() + v.size() && out >= lo && out <= hi;
}

// A plain decimal number, the whole text: no sign but '-', no spaces, no hexadecimal. (Not
// from_chars: the web build's C++ library has no floating-point form of it.)
bool ReadDecimal(const std::string& v, double& out) {
  // strtod itself would skip leading spaces and accept "+1", "inf" and "nan"; testing the first
  // character keeps these out. "-inf" still gets through here, so callers have to test for a
  // finite result.
  if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-' || v[0] == '.')) return false;
  // Without this "0x10" would be read as 16. The p is the exponent mark of hexadecimal floats.
  if (v.find_first_of("xXpP \t\n") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would refuse a good number. "1e999" is refused through errno, "1.5s" through the
  // end pointer.
  errno = 0;
  out = std::strtod(v.c_str(), &end);
  return errno == 0 && end == v.c_str() + v.size();
}

// Makes a check that answers with an empty string for good text and with the error message
// otherwise, as CLI11 expects. The range text is built once and captured by value because the
// check runs long after this call returns. An upper limit of INT64_MAX means no limit worth
// telling: Whole(1, INT64_MAX) says "from 1", Whole(1, 1000000) says "from 1 to 1000000".
CLI::Validator Whole(long long lo, long long hi) {
  const std::string range =
      hi == INT64_MAX ? "from " + std::to_string(lo) : "from " + std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& v) {
        // The number is only tested and then dropped; CLI11 converts the unchanged text into the
        // option's own variable afterwards.
        long long n = 0;
        return ReadWhole(v, lo, hi, n) ? std::string() : "must be a whole number " + range + ", got \"" + v + "\"";
      },
      "N");
}

// A finite number in [lo, hi]; "nan" and "inf" are refused by name.
CLI::Validator Number(double lo, double hi, std::string what) {
  return CLI::Validator(
      [lo, hi, what](std::string& v) {
        double d = 0;
        // The finite test is what names "-inf" as bad, since ReadDecimal lets it through.
        if (ReadDecimal(v, d) && std::isfinite(d) && d >= lo && d <= hi) return std::string();
        char range[64];
        // %g drops needless zeros, so the limits 0.0001 and 1.0 read "0.0001 to 1".
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        return "must be " + what + " from " + std::string(range) + ", got \"" + v + "\"";
      },
      "X");
}

}  // namespace

// Has to print options as they would be typed, so the art level, held from 0, gets its 1 back.
// Seed 7, a step of 0.025 and artLevel 2 give "--seed 7 --fixed-dt 0.025 --art-level 3" after the
// fixed words; a negative artLevel adds nothing.
std::string ReplayHint(const AppOptions& o) {
  const sd::EngineOptions& e = o.engine;
  return fmt::format("recorded input: replay with --input FILE --seed {}{}{}", e.seed,
                     e.fixedDt > 0 ? fmt::format(" --fixed-dt {}", e.fixedDt) : std::string(" (no fixed step)"),
                     o.artLevel >= 0 ? fmt::format(" --art-level {}", o.artLevel + 1) : std::string());
}

// The content folder when none is given: the working folder's, else the one beside the
// program (an installed game), else the source tree's this program was built from, so
// the game starts from wherever it is run. A folder counts when it has scenes.
std::string DefaultContentDir() {
  namespace fs = std::filesystem;
  // Passing an error code makes a missing or unreadable folder count as "no" instead of throwing.
  std::error_code ec;
  auto isContent = [&](const fs::path& p) { return fs::is_directory(p / "scenes", ec); };
  const fs::path local = "content";
  if (isContent(local)) return local.string();
  // read_symlink clears ec when it succeeds, so the test below sees this call's result and not one
  // left by the check of the local folder. Where /proc does not exist, the step is passed over.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && isContent(exe.parent_path() / "content")) return (exe.parent_path() / "content").string();
  if (isContent(STARDASH_SOURCE_CONTENT)) return STARDASH_SOURCE_CONTENT;
  // Nothing had scenes, yet a name is still returned: a result from here is no proof that the
  // folder exists.
  return local.string();
}

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
  CLI::App app{"Star Dash: steer the runner past the guards to the finish and take the photo."};
  app.set_version_flag("--version", std::string("stardash ") + STARDASH_VERSION);
  auto& e = out.engine;
  // Bound as text because it holds two numbers; it is split after parsing.
  std::string size;
  app.add_flag("--headless", e.headless, "render offscreen (no window needed)");
  app.add_flag("--no-render", e.noRender, "simulate only, draw nothing");
  app.add_option("--data-dir", e.dataDir, "folder for stored settings and written files");
  app.add_option("--content", e.contentDir, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--seed", e.seed, "seed of the shared random generator")->check(Whole(0, UINT32_MAX));
  app.add_option("--fixed-dt", e.fixedDt, "advance every frame by exactly S seconds")
      ->check(Number(0.0001, 1.0, "a number of seconds"));
  app.add_option("--frames", e.frames, "quit after N frames")->check(Whole(1, INT64_MAX));
  app.add_option("--log-file", e.logFile, "also write the log to FILE");
  app.add_option("--trace", e.traceFile, "write one JSON object per line for every traced event to FILE");
  app.add_option("--scene", out.firstScene, "first scene to load");
  app.add_option("--size", size, "window size WxH (default 720x1280)");
  app.add_option("--screenshot", e.screenshotFile, "write the window's image after the last frame to FILE");
  app.add_option("--screenshot-every", e.screenshotEvery, "write a screenshot every N frames")
      ->check(Whole(1, INT32_MAX));
  app.add_option("--screenshot-dir", e.screenshotDir, "folder for --screenshot-every");
  app.add_option("--input", e.inputScript, "replay touches and mouse events from a JSON-lines FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--record", e.inputRecord,
                 "write this run's touches, mouse and app events to FILE, in the --input format");
  app.add_option("--clock", e.clock,
                 "the date and time start at S (seconds since 1970, UTC) and run with game time; a fixed-step "
                 "run starts them at its own start, a fixed-step replay at its recording's")
      ->check(Whole(0, 253402300799));
  app.add_flag("--mute", e.mute, "no sound");
  // Counts from 1 as typed. The check refuses 0, so 0 here can only mean that the option was not
  // given.
  int artLevel = 0;
  app.add_option("--art-level", artLevel, "start on art level N (1 is the first), a testing aid")
      ->check(Whole(1, INT32_MAX));
  // These start as valid choices, so the conversions after parsing need no case for an option left
  // out.
  std::string region = "other", failure = "none";
  app.add_option("--ad-latency", out.ads.latency, "seconds before the ad service answers a request")
      ->check(Number(0, 600, "a number of seconds"));
  app.add_option("--ad-fill", out.ads.fillRate, "chance 0..1 that an ad request is filled")
      ->check(Number(0, 1, "a chance"));
  app.add_option("--ad-region", region, "the player's region for the ad service: eu (asks consent first) or other")
      ->check(CLI::IsMember({"eu", "other"}));
  app.add_option("--ad-fail", failure, "make the ad service fail: none, load, show or play")
      ->check(CLI::IsMember({"none", "load", "show", "play"}));
  app.add_option("--ad-length", out.ads.adLength, "seconds an ad plays")
      ->check(Number(0.1, 600, "a number of seconds"));
  std::string skill = "good";
  app.add_flag("--autoplay", out.autoplay, "the bot plays through the joystick, level after level");
  app.add_option("--levels", out.levels, "levels the bot plays before it quits (with --autoplay)")
      ->check(Whole(1, 1000000));
  app.add_option("--bot-skill", skill,
                 "how well the bot plays: good (a practised player), weak (loses now and then) or newcomer (a "
                 "player new to the game: late, off in its steering; its errors come from --seed)")
      ->check(CLI::IsMember({"good", "weak", "newcomer"}));
  app.add_flag("--watch", out.watch,
               "for level designers: when a template of the content folder changes, the level in play is read "
               "again and restarts (an edit that does not load is shown, and the last good level plays on)");
  app.add_flag("--check-content", out.checkContent, "load every scene and template, print every error, and exit");
  // CLI11 reports help and version by throwing types derived from ParseError. Their handlers have
  // to come first, or --help would end as an error with exit code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& h) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "stardash " << STARDASH_VERSION << "\n";
    return 0;
  } catch (const CLI::ParseError& err) {
    std::cerr << "stardash: " << err.what() << "\n(see stardash --help)\n";
    return 2;
  }
  // The default is looked up only when it is needed, and it does not pass through the
  // ExistingDirectory check that a typed folder gets.
  if (app.count("--content") == 0) e.contentDir = DefaultContentDir();
  ParseBotSkill(skill, out.botSkill);  // one of the names above
  out.ads.regionEU = region == "eu";
  // IsMember has already limited the word to four choices, so the last branch is reached by "none"
  // alone.
  out.ads.failure = failure == "load"   ? sd::AdFailure::Load
                    : failure == "show" ? sd::AdFailure::Show
                    : failure == "play" ? sd::AdFailure::Play
                                        : sd::AdFailure::None;
  // From the typed count to the index from 0: "--art-level 3" stores 2. When not given, the field
  // keeps its -1.
  if (artLevel > 0) out.artLevel = artLevel - 1;
  if (!size.empty()) {
    // "720x1280" splits at index 3 into "720" and "1280". Only the first x splits, so "720x1280x2"
    // fails on "1280x2", and "x1280" fails on its empty width. Both limits fit an int, which makes
    // the casts below lossless.
    long long w = 0, h = 0;
    const size_t x = size.find_first_of("xX");
    if (x == std::string::npos || !ReadWhole(size.substr(0, x), 64, 8192, w) ||
        !ReadWhole(size.substr(x + 1), 64, 8192, h)) {
      std::cerr << "stardash: --size: expected WxH, each from 64 to 8192, got \"" << size
                << "\"\n(see stardash --help)\n";
      return 2;
    }
    e.windowWidth = static_cast<int>(w);
    e.windowHeight = static_cast<int>(h);
  }
  // An empty name would fall back on the player's own folder, which the run was told not to use.
  if (app.count("--data-dir") > 0 && e.dataDir.empty()) {
    std::cerr << "stardash: --data-dir: needs a folder, got an empty name\n(see stardash --help)\n";
    return 2;
  }
  // Asks whether the option was typed, because levels is 1 by default and its value cannot tell.
  if (app.count("--levels") > 0 && !out.autoplay) {
    std::cerr << "stardash: --levels counts the bot's levels: it needs --autoplay\n(see stardash --help)\n";
    return 2;
  }
  // Needs the content folder settled above, since outputs are compared with the files in it.
  if (std::string clash = OutputClash(out); !clash.empty()) {
    std::cerr << "stardash: " << clash << "\n";
    return 2;
  }
  // Only this direction is refused: a folder without an interval passes.
  if (e.screenshotEvery > 0 && e.screenshotDir.empty()) {
    std::cerr << "stardash: --screenshot-every needs --screenshot-dir\n";
    return 2;
  }
  e.windowTitle = "Star Dash";
  // What the player typed is what the engine's messages should name.
  e.names = {.noRender = "--no-render",
             .screenshotFile = "--screenshot",
             .screenshotEvery = "--screenshot-every",
             .screenshotDir = "--screenshot-dir",
             .inputScript = "--input",
             .inputRecord = "--record"};
  // Comes after the art level's conversion, because ReplayHint reads the stored index and not the
  // local count.
  if (!e.inputRecord.empty()) e.recordHeader = ReplayHint(out);
  return -1;
}
