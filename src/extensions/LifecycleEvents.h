#pragma once

#include "engine/core/Component.h"
#include "extensions/SerializableEvents.h"

namespace Jyr::Plugins {

// Raises an event at each moment of its object's life.
class LifecycleEvents : public Engine::Cloneable<LifecycleEvents> {
public:
    void Awake() override { onAwake.Invoke(); }
    void Start() override { onStart.Invoke(); }
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
    void OnDestroy() override { onDestroy.Invoke(); }

    VoidEvent onAwake;
    VoidEvent onStart;
    VoidEvent onEnable;
    VoidEvent onDisable;
    VoidEvent onDestroy;
};

} // namespace Jyr::Plugins
