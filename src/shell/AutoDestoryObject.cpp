/*
 * Schedules the destruction in Awake, so time has to be set before then; a later change has no
 * effect.
 */
#include "shell/AutoDestoryObject.h"
#include "engine/core/GameObject.h"

AutoDestoryObject::AutoDestoryObject() { RegisterInvoke("DestroySelf", &AutoDestoryObject::DestroySelf); }
AutoDestoryObject::~AutoDestoryObject() = default;
void AutoDestoryObject::Awake() { Invoke("DestroySelf", time); }
void AutoDestoryObject::DestroySelf() { engine::GameObject::Destroy(gameObject()); }
