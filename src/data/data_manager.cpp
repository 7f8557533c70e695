/*
 * Holds the single DataManager, built when GetInstance is first called.
 */
#include "data/data_manager.h"

DataManager& DataManager::GetInstance() {
  static DataManager instance;
  return instance;
}
