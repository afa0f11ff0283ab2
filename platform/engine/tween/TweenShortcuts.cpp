/*
 * Turns component properties into tweens by pairing a getter and a setter with what the motion
 * needs. Plain value tweens go through Make and Tweens::ToValue; punches, shakes and paths go
 * through Special, which takes a record from TweenManager and leaves its caller to fill in the
 * settings of that kind. Getters are stored here, not called, so the start value is read later,
 * when the manager asks for it. Setters hold raw component pointers, or weak ones for materials,
 * so the target set on the tween is what ties it to the life of the thing it moves.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>

#include "engine/core/Mathf.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

using Detail::TweenCore;
using Detail::TweenHandle;
using Detail::TweenKind;
using Detail::TweenManager;
using Detail::TweenValue;

namespace {

// Values travel as TweenValue so that one getter type and one setter type serve floats, vectors
// and colours alike.
TweenValue V(float x) { return Detail::ToTweenValue(x); }
TweenValue V(Vector2 x) { return Detail::ToTweenValue(x); }
TweenValue V(Vector3 x) { return Detail::ToTweenValue(x); }
Vector3 V3(const TweenValue& v) { return Detail::FromTweenValue<Vector3>(v); }
Vector2 V2(const TweenValue& v) { return Detail::FromTweenValue<Vector2>(v); }

// Adds the target to a value tween, which is how Tweens::Kill finds it by component. The callbacks
// hold a raw pointer, so without the target nothing would tell the tween that its component was
// destroyed. dims has to match the end value: 1 for a float, 2 or 3 for a vector, 4 for a colour.
template <class G, class S>
Tween Make(const Object* target, G getter, S setter, TweenValue end, int dims, float duration) {
    Tween t = Tweens::ToValue(std::move(getter), std::move(setter), end, dims, duration);
    t.SetTarget(target);
    return t;
}

// Goes by slot and does not check the generation, so use it only on a tween made just before. The
// reference survives the creation of further tweens, because the slots hold their records by
// unique_ptr and a growing vector does not move them.
TweenCore& Record(const Tween& t) { return TweenManager::Instance().At(t.handle().slot); }

// A punch, shake or path tween of a Vector3 property.
template <class G, class S>
Tween Special(TweenKind kind, const Object* target, G getter, S setter, float duration) {
    // Asks the manager directly, since Tweens::ToValue makes only records of kind Value.
    TweenHandle h = TweenManager::Instance().Create(kind);
    TweenCore& c = TweenManager::Instance().At(h.slot);
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    // Rect transforms use three components here too: their callers widen to Vector3 and drop z
    // again in the setter.
    c.dims = 3;
    // A negative duration becomes 0, and so does NaN, because it fails the comparison.
    c.duration = duration > 0.0f ? duration : 0.0f;
    Tween t(h);
    t.SetTarget(target);
    return t;
}

// No end value is given: the swing is described by amount, vibrato and elasticity around whatever
// the getter returns.
Tween Punch(const Object* target, Detail::TweenGetter g, Detail::TweenSetter s, Vector3 punch, float duration,
            int vibrato, float elasticity) {
    Tween t = Special(TweenKind::Punch, target, std::move(g), std::move(s), duration);
    TweenCore& c = Record(t);
    c.amount = punch;
    c.vibrato = vibrato;
    // Kept within 0..1, so 1.5 counts as 1 and -0.2 as 0.
    c.elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    c.ease = Ease::OutQuad;
    return t;
}

Tween Shake(const Object* target, Detail::TweenGetter g, Detail::TweenSetter s, Vector3 strength, float duration,
            int vibrato, float randomness, bool fadeOut) {
    Tween t = Special(TweenKind::Shake, target, std::move(g), std::move(s), duration);
    TweenCore& c = Record(t);
    c.amount = strength;
    c.vibrato = vibrato;
    c.randomness = randomness;
    c.fadeOut = fadeOut;
    // Linear, where a punch uses OutQuad, so the jumps are spread evenly over the duration.
    c.ease = Ease::Linear;
    // Slot and generation together give tweens in different slots, or later users of the same
    // slot, different shakes. Slot 2 at generation 3 gives 15838 + 314187 + 1 = 330026; large
    // values wrap, which is well defined for unsigned numbers.
    c.seed = t.handle().slot * 7919u + t.handle().generation * 104729u + 1u;
    return t;
}

// The waypoints are moved into the record, so the tween does not depend on the caller's list. The
// ease is left as Create set it, unlike in punches and shakes.
Tween Path(const Object* target, Detail::TweenGetter g, Detail::TweenSetter s, std::vector<Vector3> waypoints,
           float duration, PathType type) {
    Tween t = Special(TweenKind::Path, target, std::move(g), std::move(s), duration);
    TweenCore& c = Record(t);
    c.path = std::move(waypoints);
    c.pathType = type;
    return t;
}

// Serves both spaces; reading and writing must use the same one, or the tween would start from
// angles that do not belong to what it sets.
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    if (mode == RotateMode::LocalAxisAdd) {
        // Turns by the angles about its own axes, starting from wherever it is then.
        auto base = std::make_shared<Quaternion>();
        // Tweens an offset from zero to endEuler, not the angles themselves. The getter also
        // stores the starting rotation, which the setter reads through the shared pointer, so the
        // getter has to run before the first write. With endEuler (0, 90, 0), the value halfway is
        // base turned by 45 degrees about its own y axis.
        Tween tween = Make(
            tr,
            [tr, base, local] {
                *base = local ? tr->localRotation() : tr->rotation();
                return V(Vector3::Zero());
            },
            [tr, base, local](const TweenValue& v) {
                // The offset stands on the right so that it turns about the object's own axes; on
                // the left it would turn about those of the parent or the world.
                Quaternion q = *base * Quaternion::Euler(V3(v));
                local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
            },
            V(endEuler), 3, duration);
        return tween;
    }
    // Interpolates three separate angles and rebuilds the rotation from them at each write.
    Tween tween = Make(
        tr, [tr, local] { return V(local ? tr->localEulerAngles() : tr->eulerAngles()); },
        [tr, local](const TweenValue& v) {
            Quaternion q = Quaternion::Euler(V3(v));
            local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
        },
        V(endEuler), 3, duration);
    // From 350 to 10 degrees, Fast goes up by 20, while another mode goes down by 340. The flag is
    // set before the tween starts, as it decides the change to travel.
    Record(tween).shortestAngles = mode == RotateMode::Fast;
    return tween;
}

} // namespace

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Make(
        g, [g] { return V(g->alpha); }, [g](const TweenValue& v) { g->alpha = v.v[0]; }, V(endAlpha), 1, duration);
}

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    // Reads the colour again at each write, so a change of red, green or blue made elsewhere
    // during the fade is kept.
    return Make(
        g, [g] { return V(g->color().a); }, [g](const TweenValue& v) { g->SetColor(g->color().WithAlpha(v.v[0])); },
        V(endAlpha), 1, duration);
}

// Drives all four components, alpha included, so it competes with a DOFade on the same graphic.
Tween DOColor(Graphic& graphic, Color endColor, float duration) {
    Graphic* g = &graphic;
    return Make(
        g, [g] { return Detail::ToTweenValue(g->color()); },
        [g](const TweenValue& v) { g->SetColor(Detail::FromTweenValue<Color>(v)); }, Detail::ToTweenValue(endColor), 4,
        duration);
}

Tween DOFillAmount(Image& image, float endAmount, float duration) {
    Image* i = &image;
    return Make(
        i, [i] { return V(i->fillAmount()); }, [i](const TweenValue& v) { i->SetFillAmount(v.v[0]); }, V(endAmount), 1,
        duration);
}

// Writes the whole position, so anything else moving the object along any axis is overwritten.
Tween DOMove(Transform& t, Vector3 endPosition, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->position()); }, [tr](const TweenValue& v) { tr->SetPosition(V3(v)); }, V(endPosition),
        3, duration);
}

Tween DOMoveX(Transform& t, float endX, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->position().x); },
        [tr](const TweenValue& v) {
            // The current position is fetched at each write and only x is replaced, which lets
            // DOMoveX and DOMoveY run together on one transform.
            Vector3 p = tr->position();
            p.x = v.v[0];
            tr->SetPosition(p);
        },
        V(endX), 1, duration);
}

Tween DOMoveY(Transform& t, float endY, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->position().y); },
        [tr](const TweenValue& v) {
            Vector3 p = tr->position();
            p.y = v.v[0];
            tr->SetPosition(p);
        },
        V(endY), 1, duration);
}

Tween DOLocalMove(Transform& t, Vector3 endPosition, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->localPosition()); }, [tr](const TweenValue& v) { tr->SetLocalPosition(V3(v)); },
        V(endPosition), 3, duration);
}

Tween DOLocalMoveX(Transform& t, float endX, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->localPosition().x); },
        [tr](const TweenValue& v) {
            // As in DOMoveX, y and z are taken fresh, here in the parent's space.
            Vector3 p = tr->localPosition();
            p.x = v.v[0];
            tr->SetLocalPosition(p);
        },
        V(endX), 1, duration);
}

Tween DOLocalMoveY(Transform& t, float endY, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->localPosition().y); },
        [tr](const TweenValue& v) {
            Vector3 p = tr->localPosition();
            p.y = v.v[0];
            tr->SetLocalPosition(p);
        },
        V(endY), 1, duration);
}

Tween DOScale(Transform& t, Vector3 endScale, float duration) {
    Transform* tr = &t;
    return Make(
        tr, [tr] { return V(tr->localScale()); }, [tr](const TweenValue& v) { tr->SetLocalScale(V3(v)); }, V(endScale),
        3, duration);
}

// A uniform scale: 2 becomes (2, 2, 2), so axes that start at different scales finish equal.
Tween DOScale(Transform& t, float endScale, float duration) {
    return DOScale(t, Vector3(endScale, endScale, endScale), duration);
}

Tween DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, false);
}

Tween DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, true);
}

Tween DOAnchorPos(RectTransform& rt, Vector2 endPosition, float duration) {
    RectTransform* r = &rt;
    return Make(
        r, [r] { return V(r->anchoredPosition()); }, [r](const TweenValue& v) { r->SetAnchoredPosition(V2(v)); },
        V(endPosition), 2, duration);
}

Tween DOAnchorPosX(RectTransform& rt, float endX, float duration) {
    RectTransform* r = &rt;
    return Make(
        r, [r] { return V(r->anchoredPosition().x); },
        [r](const TweenValue& v) {
            // y is read at the moment of writing, so a DOAnchorPosY on the same rect can run
            // alongside.
            r->SetAnchoredPosition({v.v[0], r->anchoredPosition().y});
        },
        V(endX), 1, duration);
}

Tween DOAnchorPosY(RectTransform& rt, float endY, float duration) {
    RectTransform* r = &rt;
    return Make(
        r, [r] { return V(r->anchoredPosition().y); },
        [r](const TweenValue& v) {
            r->SetAnchoredPosition({r->anchoredPosition().x, v.v[0]});
        },
        V(endY), 1, duration);
}

Tween DOSizeDelta(RectTransform& rt, Vector2 endSize, float duration) {
    RectTransform* r = &rt;
    return Make(
        r, [r] { return V(r->sizeDelta()); }, [r](const TweenValue& v) { r->SetSizeDelta(V2(v)); }, V(endSize), 2,
        duration);
}

// Swings the local position, so the parent can move during the punch without the two working
// against each other.
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch(
        tr, [tr] { return V(tr->localPosition()); }, [tr](const TweenValue& v) { tr->SetLocalPosition(V3(v)); }, punch,
        duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch(
        tr, [tr] { return V(tr->localScale()); }, [tr](const TweenValue& v) { tr->SetLocalScale(V3(v)); }, punch,
        duration, vibrato, elasticity);
}

// punch is in Euler degrees, applied to the local angles; the rotation is then rebuilt from the
// result.
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch(
        tr, [tr] { return V(tr->localEulerAngles()); },
        [tr](const TweenValue& v) { tr->SetLocalRotation(Quaternion::Euler(V3(v))); }, punch, duration, vibrato,
        elasticity);
}

// The two-component position is widened for the shared punch code, and the setter keeps only x and
// y.
Tween DOPunchAnchorPos(RectTransform& rt, Vector2 punch, float duration, int vibrato, float elasticity) {
    RectTransform* r = &rt;
    return Punch(
        r, [r] { return V(Vector3(r->anchoredPosition())); },
        [r](const TweenValue& v) { r->SetAnchoredPosition(V2(v)); }, Vector3(punch), duration, vibrato, elasticity);
}

// Duration comes before strength here, the reverse of the punches, where the vector comes first.
Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* tr = &t;
    return Shake(
        tr, [tr] { return V(tr->localPosition()); }, [tr](const TweenValue& v) { tr->SetLocalPosition(V3(v)); },
        strength, duration, vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* tr = &t;
    return Shake(
        tr, [tr] { return V(tr->localScale()); }, [tr](const TweenValue& v) { tr->SetLocalScale(V3(v)); }, strength,
        duration, vibrato, randomness, fadeOut);
}

// strength is in degrees for each local Euler angle.
Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* tr = &t;
    return Shake(
        tr, [tr] { return V(tr->localEulerAngles()); },
        [tr](const TweenValue& v) { tr->SetLocalRotation(Quaternion::Euler(V3(v))); }, strength, duration, vibrato,
        randomness, fadeOut);
}

Tween DOShakeAnchorPos(RectTransform& rt, float duration, Vector2 strength, int vibrato, float randomness,
                       bool fadeOut) {
    RectTransform* r = &rt;
    return Shake(
        r, [r] { return V(Vector3(r->anchoredPosition())); },
        [r](const TweenValue& v) { r->SetAnchoredPosition(V2(v)); }, Vector3(strength), duration, vibrato, randomness,
        fadeOut);
}

// Waypoints are world positions and do not follow a parent that moves; DOLocalPath takes them in
// the parent's space.
Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type) {
    Transform* tr = &t;
    return Path(
        tr, [tr] { return V(tr->position()); }, [tr](const TweenValue& v) { tr->SetPosition(V3(v)); },
        std::move(waypoints), duration, type);
}

Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type) {
    Transform* tr = &t;
    return Path(
        tr, [tr] { return V(tr->localPosition()); }, [tr](const TweenValue& v) { tr->SetLocalPosition(V3(v)); },
        std::move(waypoints), duration, type);
}

Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, std::function<void(int)> onWaypoint,
                  PathType type) {
    Tween tween;
    // The test is on the actual object, so a rect passed as a plain Transform still takes this
    // branch.
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        // A rect's place is its anchored position; its local position follows from it.
        tween = Path(
            rt, [rt] { return V(Vector3(rt->anchoredPosition().x, rt->anchoredPosition().y, 0.0f)); },
            [rt](const TweenValue& v) {
                rt->SetAnchoredPosition({v.v[0], v.v[1]});
            },
            std::move(waypoints), duration, type);
    } else {
        // The fourth argument is a PathType, which selects the overload without a callback and not
        // this function again.
        tween = DOLocalPath(t, std::move(waypoints), duration, type);
    }
    // Set after creation because both branches return a finished tween; an empty function leaves
    // the record without one.
    if (onWaypoint)
        Record(tween).onWaypoint = std::move(onWaypoint);
    return tween;
}

EaseFunction SineCycleEase() {
    return [](float time, float duration, float, float) {
        // With a duration of 2, time 0.5 gives sin(PI / 2) = 1 and time 1.5 gives -1. A zero
        // duration would divide by zero, so it yields 0, the resting value.
        return duration > 0.0f ? std::sin(2.0f * Mathf::PI * time / duration) : 0.0f;
    };
}

Tween DOLocalBob(Transform& t, float height, float period) {
    auto* rt = dynamic_cast<RectTransform*>(&t);
    Tween tween = rt ? DOAnchorPosY(*rt, height, period) : DOLocalMoveY(t, height, period);
    // Relative makes height an offset from the start, and -1 loops without end. Restart suits this
    // ease because a run begins and ends at 0, so the loops join without a jump. Height 10 and
    // period 2 give +10 at 0.5 seconds and -10 at 1.5.
    return tween.SetRelative().SetEase(SineCycleEase()).SetLoops(-1, LoopType::Restart);
}

Tween DOFloat(const std::shared_ptr<Material>& material, std::string name, float endValue, float duration) {
    // A shared pointer in the callbacks would keep the material alive as long as the tween, and
    // the tween could then never find it gone.
    std::weak_ptr<Material> weak = material;
    Tween t = Tweens::ToValue(
        [weak, name] {
            auto m = weak.lock();
            // 0 is a filler for a material that has died; the setter writes nothing in that case.
            return V(m ? m->GetFloat(name) : 0.0f);
        },
        [weak, name](const TweenValue& v) {
            if (auto m = weak.lock())
                m->SetFloat(name, v.v[0]);
        },
        V(endValue), 1, duration);
    // The address is only a key for finding the tween; it cannot show whether the material still
    // exists, which is what weakTarget is for.
    t.SetTarget(static_cast<const void*>(material.get()));
    TweenCore& c = Record(t);
    // The flag tells a target that has died from one that was never set, as both weak pointers
    // lock to null.
    c.hasWeakTarget = true;
    c.weakTarget = weak;
    return t;
}

Tween DOColor(const std::shared_ptr<Material>& material, std::string name, Color endColor, float duration) {
    std::weak_ptr<Material> weak = material;
    Tween t = Tweens::ToValue(
        [weak, name] {
            auto m = weak.lock();
            // White fills in for a dead material, as 0 does in DOFloat.
            return Detail::ToTweenValue(m ? m->GetColor(name) : Color::White());
        },
        [weak, name](const TweenValue& v) {
            if (auto m = weak.lock())
                m->SetColor(name, Detail::FromTweenValue<Color>(v));
        },
        Detail::ToTweenValue(endColor), 4, duration);
    // Same arrangement as DOFloat: an address to search by, a weak pointer to watch the material's
    // life.
    t.SetTarget(static_cast<const void*>(material.get()));
    TweenCore& c = Record(t);
    c.hasWeakTarget = true;
    c.weakTarget = weak;
    return t;
}

} // namespace Engine
