#pragma once
// The command line of stardash.
#include <string>

#include "bot/bot_skill.h"
#include "platform/core/engine.h"
#include "platform/services/desktop_ad_service.h"

struct AppOptions {
  sd::EngineOptions engine;
  int artLevel = -1;  // >= 0: the first level start plays this art level (from 0), a testing aid
  bool checkContent = false;
  std::string firstScene = "Bootstrap";
  sd::DesktopAdSettings ads;  // the desktop ad service
  bool autoplay = false;      // the bot plays
  int levels = 1;             // levels the bot plays before it quits
  BotSkill botSkill = BotSkill::Good;
  bool watch = false;  // the art level in play is read again when a template changes on disk
};

// Parses argv. Returns -1 to go on, or the exit code to leave with (0 after --help or
// --version, 2 after a bad option, with one clear message on stderr).
int ParseAppOptions(int argc, char** argv, AppOptions& out);

// The header line of an input record: the options that replay the run it was recorded in.
std::string ReplayHint(const AppOptions& o);
