#pragma once

#include "engine/core/Task.h"
#include "ui/ModalButton.h"

namespace Talvorin {

// A dialog whose button press can be awaited.
class IRunnableModal {
public:
    virtual ~IRunnableModal() = default;
    virtual Engine::Task<ModalButton> ModalTask() = 0;
};

} // namespace Talvorin
