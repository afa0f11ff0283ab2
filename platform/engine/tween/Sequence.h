#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Tweens added to a
// sequence belong to it: they no longer run on their own and die with it.
//
//   Sequence s = Tweens::Sequence();
//   s.Append(DOFade(image, 1.0f, 0.3f)).AppendCallback(onShown).AppendInterval(2.0f)
//    .Append(DOFade(image, 0.0f, 0.3f)).Join(DOScale(t, 0.8f, 0.3f));

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public TweenBase<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(Detail::TweenHandle h) : TweenBase(h) {}
    operator Tween() const { return Tween(mHandle); } // NOLINT: a sequence is a tween

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    // At `atSeconds`, whatever the rest.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);

    Sequence& Append(const Sequence& s) { return Append(Tween(s)); }
    Sequence& Join(const Sequence& s) { return Join(Tween(s)); }
    Sequence& Insert(float atSeconds, const Sequence& s) { return Insert(atSeconds, Tween(s)); }
};

} // namespace Engine
