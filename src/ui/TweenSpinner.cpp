/*
 * Spins a wheel image together with faded copies that start a little later. Setup must come before
 * Spin: it fills trails with the wheel at index 0 and the copies after it, and Spin turns whatever
 * is in that list. The wheel belongs to the scene while the copies belong to this component, so
 * Shutdown destroys the copies alone.
 */
#include "ui/TweenSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Talvorin {

void TweenSpinner::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(spinner);
    for (auto& t : trails) {
        visitor.Visit(t);
    }
}

void TweenSpinner::Setup(const TweenSpinnerData& spinnerData) {
    Shutdown();
    data = spinnerData;
    mDegrees = 0.0f;
    trails.clear();
    // Without a wheel trails stays empty, and Spin returns an empty sequence.
    if (!spinner) {
        return;
    }
    trails.emplace_back(spinner.Get());
    Engine::Color colour = spinner->color();
    for (int i = 0; i < data.trailCount; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(spinner->gameObject(), &gameObject());
        if (copy == nullptr) {
            continue;
        }
        copy->SetName(spinner->gameObject().name() + "Trail" + std::to_string(i));
        // Trails draw under the wheel.
        copy->SetSiblingIndex(spinner->gameObject().GetSiblingIndex());
        auto* image = copy->GetComponent<Engine::Image>();
        // Dividing by one more than the count keeps the last copy visible: three trails get 0.75,
        // 0.5 and 0.25.
        float alpha = 1.0f - static_cast<float>(i + 1) / static_cast<float>(data.trailCount + 1);
        image->SetColor({colour.r, colour.g, colour.b, alpha});
        trails.emplace_back(image);
    }
}

Engine::Sequence TweenSpinner::Spin(float duration) {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    if (!spinner) {
        return sequence;
    }
    // With mDegrees 90 and 3 extra clockwise revolutions this is 90 - 1080 = -990. It is added to
    // the angle an image already has, so a start other than zero shifts where it stops.
    float a = mDegrees + static_cast<float>(data.extraRevolutions) * static_cast<float>(data.direction) * 360.0f;
    Engine::Vector3 angles = spinner->transform().localEulerAngles();
    for (std::size_t i = 0; i < trails.size(); ++i) {
        if (!trails[i]) {
            continue;
        }
        Engine::Transform* t = &trails[i]->transform();
        Engine::Vector3 start = t->localEulerAngles();
        Engine::Vector3 by{angles.x, angles.y, a};
        Engine::Tween turn = Engine::DOLocalRotate(*t, by, duration, Engine::RotateMode::LocalAxisAdd)
                                 .SetDelay(data.trailDelay * static_cast<float>(i));
        if (data.curve.length() > 0) {
            turn.SetEase(data.curve);
        }
        Engine::Image* image = trails[i].Get();
        // Writes the end angle outright when the turn completes. The check is needed because
        // Shutdown may have destroyed the copy meanwhile.
        turn.OnComplete([image, start, by] {
            if (Engine::Object::IsAlive(image)) {
                image->transform().SetLocalEulerAngles({by.x + start.x, by.y + start.y, by.z + start.z});
            }
        });
        sequence.Insert(0.0f, turn);
    }
    return sequence;
}

void TweenSpinner::SetSpinAngle(float angle) {
    auto set = [angle](Engine::Transform& t) {
        Engine::Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, angle});
    };
    // The wheel is set on its own so this also works before Setup; the loop then passes over its
    // entry in trails.
    if (spinner) {
        set(spinner->transform());
    }
    for (auto& trail : trails) {
        if (trail && trail.Get() != spinner.Get()) {
            set(trail->transform());
        }
    }
}

float TweenSpinner::GetSpinAngle() const { return spinner ? spinner->transform().localEulerAngles().z : 0.0f; }

void TweenSpinner::Shutdown() {
    for (auto& trail : trails) {
        if (trail && trail.Get() != spinner.Get()) {
            Engine::Object::Destroy(&trail->gameObject());
        }
    }
    trails.clear();
}

} // namespace Talvorin
