/*
 * Holds the fixed names under which screens are looked up, so that a caller and a screen's GetName
 * share one text. UIManager takes the first listed screen whose name matches.
 */
#pragma once
// The names every screen answers to; compared exactly, case included.
struct UIConfig {
  static constexpr const char* StartUIName = "GameBegin";
  static constexpr const char* JoyTickUIName = "virJoyStick";
  static constexpr const char* TopViewUIName = "TopView";
  static constexpr const char* GameFailUIName = "GameFail";
  static constexpr const char* GameWinName = "GameWin";
  static constexpr const char* DebugUIName = "DeBUGUI";
  static constexpr const char* UIMasicoName = "UIMasico";
  static constexpr const char* UICaptureName = "UICapture";
};
