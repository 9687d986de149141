/*
 * Reaches a component's transform through its owning object, null while unattached.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }

} // namespace engine
