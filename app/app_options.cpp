#include "app_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <map>

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
  CLI::App app{"Star Dash: steer the runner past the guards to the finish and take the photo."};
  app.set_version_flag("--version", std::string("stardash ") + STARDASH_VERSION);
  auto& e = out.engine;
  std::string size;
  app.add_flag("--headless", e.headless, "render offscreen (no window needed)");
  app.add_flag("--no-render", e.noRender, "simulate only, draw nothing");
  app.add_option("--data-dir", e.dataDir, "folder for stored settings and written files");
  app.add_option("--content", e.contentDir, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--seed", e.seed, "seed of the shared random generator");
  app.add_option("--fixed-dt", e.fixedDt, "advance every frame by exactly S seconds")->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--frames", e.frames, "quit after N frames")
      ->check(CLI::Validator(
          [](std::string& v) {
            try {
              size_t used = 0;
              long long n = std::stoll(v, &used);
              if (used == v.size() && n > 0) return std::string();
            } catch (...) {
            }
            return std::string("must be a whole number of frames above 0");
          },
          "N"));
  app.add_option("--log-file", e.logFile, "also write the log to FILE");
  app.add_option("--trace", e.traceFile, "write one JSON object per line for every traced event to FILE");
  app.add_option("--scene", out.firstScene, "first scene to load");
  app.add_option("--size", size, "window size WxH (default 720x1280)");
  app.add_option("--screenshot", e.screenshotFile, "write the window's image after the last frame to FILE");
  app.add_option("--screenshot-every", e.screenshotEvery, "write a screenshot every N frames")
      ->check(CLI::PositiveNumber);
  app.add_option("--screenshot-dir", e.screenshotDir, "folder for --screenshot-every");
  app.add_option("--input", e.inputScript, "replay touches and mouse events from a JSON-lines FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--mute", e.mute, "no sound");
  app.add_option("--art-level", e.artLevel, "start on art level N (0-based)")->check(CLI::NonNegativeNumber);
  std::map<std::string, bool> regions{{"eu", true}, {"other", false}};
  std::map<std::string, sd::AdFailure> failures{{"none", sd::AdFailure::None},
                                                {"load", sd::AdFailure::Load},
                                                {"show", sd::AdFailure::Show},
                                                {"play", sd::AdFailure::Play}};
  app.add_option("--ad-latency", out.ads.latency, "seconds before the ad service answers a request")
      ->check(CLI::Range(0.0f, 600.0f));
  app.add_option("--ad-fill", out.ads.fillRate, "chance 0..1 that an ad request is filled")
      ->check(CLI::Range(0.0f, 1.0f));
  app.add_option("--ad-region", out.ads.regionEU, "the user's region for the ad service: eu (asks consent) or other")
      ->transform(CLI::CheckedTransformer(regions, CLI::ignore_case));
  app.add_option("--ad-fail", out.ads.failure, "make the ad service fail: none, load, show or play")
      ->transform(CLI::CheckedTransformer(failures, CLI::ignore_case));
  app.add_option("--ad-length", out.ads.adLength, "seconds an ad plays")->check(CLI::Range(0.1f, 600.0f));
  app.add_flag("--check-content", out.checkContent, "load every scene and template, print every error, and exit");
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
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192) {
      std::cerr << "stardash: --size: expected WxH between 64 and 8192, got \"" << size << "\"\n";
      return 2;
    }
    e.windowWidth = w;
    e.windowHeight = h;
  }
  if (e.screenshotEvery > 0 && e.screenshotDir.empty()) {
    std::cerr << "stardash: --screenshot-every needs --screenshot-dir\n";
    return 2;
  }
  return -1;
}
