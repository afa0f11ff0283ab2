/*
 * Fades one image by tweening its alpha, in three forms: a full in-and-out sequence, a single
 * tween, and a routine that waits for its tween. All of them build on FadeTo, activate the image
 * first and hold their own reference to it, which is tested again in the later steps.
 */
#include "ui/FadeTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tweens.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

void SetAlpha(Engine::Image& image, float alpha) {
    Engine::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

// Starts from the alpha the image has, so callers set their start value themselves. The image is
// also the tween's target, the key by which DoFadeTween kills a fade.
Engine::Tween FadeTo(const Engine::Ref<Engine::Image>& image, float end, float time) {
    return Engine::Tweens::To([image] { return image ? image->color().a : 0.0f; },
                              [image](float a) {
                                  if (image)
                                      SetAlpha(*image, a);
                              },
                              end, time)
        .SetTarget(image.Get());
}

} // namespace

void FadeTransition::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(fadeImage); }

void FadeTransition::DoFadeSequence(float time, std::function<void()> callback, std::function<void()> onComplete) {
    if (!fadeImage) {
        // The callers hold an input block until onComplete: without an image, swap at once.
        Logger::LogWarning("Fade without a fade image on " + gameObject().name() + ": switching at once");
        if (callback)
            callback();
        if (onComplete)
            onComplete();
        return;
    }
    // Starts from clear black whatever an earlier fade left. With a time of 0.5, callback runs at
    // 0.5 seconds under full black and onComplete at 1 second.
    fadeImage->SetColor(Engine::Color(0, 0, 0, 0));
    fadeImage->gameObject().SetActive(true);
    auto image = fadeImage;
    Engine::Tweens::Sequence()
        .Append(FadeTo(image, 1.0f, time))
        .AppendCallback([callback = std::move(callback)] {
            if (callback)
                callback();
        })
        .Append(FadeTo(image, 0.0f, time))
        .AppendCallback([image, onComplete = std::move(onComplete)] {
            if (image)
                image->gameObject().SetActive(false);
            if (onComplete)
                onComplete();
        });
}

// Needs fadeImage: without it, nothing fades and onComplete is not called.
void FadeTransition::DoFadeTween(float start, float end, float time, bool bDeactivateOnFinish,
                                 std::function<void()> onComplete) {
    if (!fadeImage)
        return;
    SetAlpha(*fadeImage, start);
    fadeImage->gameObject().SetActive(true);
    // Stops an earlier fade of this image first, or both would write its alpha.
    Engine::Tweens::Kill(static_cast<const void*>(fadeImage.Get()));
    auto image = fadeImage;
    FadeTo(image, end, time).OnComplete([image, end, bDeactivateOnFinish, onComplete = std::move(onComplete)] {
        if (image) {
            SetAlpha(*image, end);
            if (bDeactivateOnFinish)
                image->gameObject().SetActive(false);
        }
        if (onComplete)
            onComplete();
    });
}

void FadeTransition::DoFade(float start, float end, float time, bool bDeactivateOnFinish,
                            std::function<void()> onComplete) {
    StartRoutine(FadeRoutine(start, end, time, bDeactivateOnFinish, std::move(onComplete)));
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// Without an image it ends at once and does not call onComplete.
Engine::Routine FadeTransition::FadeRoutine(float start, float end, float time, bool bDeactivateOnFinish,
                                            std::function<void()> onComplete) {
    auto image = fadeImage;
    if (!image)
        co_return;
    image->gameObject().SetActive(true);
    SetAlpha(*image, start);
    auto fade = FadeTo(image, end, time).SetEase(Engine::Ease::Linear);
    co_await Engine::WaitWhile{[fade] { return fade.IsActive(); }};
    if (image) {
        // Sets the exact end value once the tween is no longer active, before the image may be
        // switched off.
        SetAlpha(*image, end);
        if (bDeactivateOnFinish)
            image->gameObject().SetActive(false);
    }
    if (onComplete)
        onComplete();
}

} // namespace Talvorin
