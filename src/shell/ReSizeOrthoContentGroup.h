#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GridLayoutGroup;
}

// Taller grid cells and a larger top inset on screens narrower than 1.7:1.
class ReSizeOrthoContentGroup : public engine::Behaviour {
public:
    ~ReSizeOrthoContentGroup() override;
    engine::GridLayoutGroup* grid = nullptr; // found on its own object; lives with it
    float cellSize = 0;
    int paddingTop = 0;
    void Awake() override;
    // The steps: 3 below 1.5, 2 below 1.58, 1 below 1.7, else 0.
    static int StepsFor(float _aspect);
};
