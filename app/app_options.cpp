#include "app_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
  CLI::App app{"Star Dash: steer the runner past the guards to the finish and take the photo."};
  app.set_version_flag("--version", std::string("stardash ") + STARDASH_VERSION);
  auto& e = out.engine;
  app.add_flag("--headless", e.headless, "render offscreen (no window needed)");
  app.add_flag("--no-render", e.noRender, "simulate only, draw nothing");
  app.add_option("--data-dir", e.dataDir, "folder for stored settings and written files");
  app.add_option("--content", e.contentDir, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--seed", e.seed, "seed of the shared random generator");
  app.add_option("--fixed-dt", e.fixedDt, "advance every frame by exactly S seconds")
      ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--frames", e.frames, "quit after N frames")->check(CLI::PositiveNumber);
  app.add_option("--log-file", e.logFile, "also write the log to FILE");
  app.add_option("--trace", e.traceFile, "write one JSON object per line for every traced event to FILE");
  app.add_option("--scene", out.firstScene, "first scene to load");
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
  return -1;
}
