#include "objects/MapSelecter.h"

MapSelecter::~MapSelecter() = default;
