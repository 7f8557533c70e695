/*
 * Registers the base screen fields and supplies the name this screen answers to.
 */
#include "ui/joy_tick_ui.h"

#include "ui/ui_config.h"

SD_COMPONENT(JoyTickUI) { UIBase::ReflectBase(t); }

std::string JoyTickUI::GetName() { return UIConfig::JoyTickUIName; }
