/*
 * Pairs a button's label with an asynchronous action, so that the dialog can show the text and the
 * presenter can start the action after the dialog has closed, without knowing what it does.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace Talvorin {

class IMireloNewsButton {
public:
    virtual ~IMireloNewsButton() = default;
    virtual const std::string& Text() const = 0;
    virtual Engine::Task<void> Run() = 0;
};

class MireloNewsButton final : public IMireloNewsButton {
public:
    using Action = std::function<Engine::Task<void>()>;
    MireloNewsButton(std::string text, Action run) : _text(std::move(text)), _run(std::move(run)) {}
    const std::string& Text() const override { return _text; }
    Engine::Task<void> Run() override;

private:
    std::string _text;
    Action _run;
};

} // namespace Talvorin
