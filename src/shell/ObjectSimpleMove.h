#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

enum class MoveDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// Moves its object in one direction until it is destroyed; stops when the scene starts changing.
class ObjectSimpleMove : public engine::Behaviour {
public:
    ObjectSimpleMove();
    ~ObjectSimpleMove() override;
    MoveDirection moveDirection = MoveDirection::Left;
    float speed = 1;
    float destroyTime = 1;
    bool isLocalSacale = true;
    void Awake() override;
    void Start() override;
    engine::Routine Move();
};
