/*
 * Adapters between events: a value comes in through Emit or SetValue, and the matching event is
 * invoked within the same call, with no value kept. The Distributor types with empty bodies add
 * nothing to their component base.
 */
#pragma once
// Small components that pass boolean and text events on to other objects' listeners.

#include <string>

#include "engine/core/Component.h"
#include "extensions/ContentCheckExtensions.h"
#include "extensions/SerializableEvents.h"

namespace Jyr::Plugins {

class BoolInverter : public Engine::Cloneable<BoolInverter> {
public:
    void Emit(bool value) { onValueChanged.Invoke(!value); }
    BoolEvent onValueChanged;
};

class BoolEventSplitter : public Engine::Cloneable<BoolEventSplitter> {
public:
    // Both events are lvalues of one type, so the conditional picks the member itself, not a copy,
    // and its own listeners are called.
    void SetValue(bool value) { (value ? onTrue : onFalse).Invoke(); }
    VoidEvent onTrue;
    VoidEvent onFalse;
};

class BoolToVoidDistributor : public Engine::Cloneable<BoolToVoidDistributor> {
public:
    void Emit(bool value) { (value ? onTrue : onFalse).Invoke(); }
    VoidEvent onTrue;
    VoidEvent onFalse;
};

class StringNotEmpty : public Engine::Cloneable<StringNotEmpty> {
public:
    // Blank text raises the event too, with false: "  " gives false, " a " gives true.
    void Emit(const std::string& text) { onStringNotEmptyOrWhitespace.Invoke(ContentCheckExtensions::HasGlyphs(text)); }
    BoolEvent onStringNotEmptyOrWhitespace;
};

class BoolDistributor : public Engine::Cloneable<BoolDistributor> {};
class FloatDistributor : public Engine::Cloneable<FloatDistributor> {};
class IntDistributor : public Engine::Cloneable<IntDistributor> {};
class StringDistributor : public Engine::Cloneable<StringDistributor> {};

} // namespace Jyr::Plugins
