#include "data/g.h"

#include "data/data_center.h"

DataCenter& G::dc() {
  static DataCenter instance;
  return instance;
}
