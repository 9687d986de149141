#include "objects/ObjectManager.h"

ObjectManager::~ObjectManager() = default;
