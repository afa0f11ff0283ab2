/*
 * Combines two vectors into the output variable, or just continues when there is none.
 */
#include "narrative/commands/Vector3Arithmetic.h"

namespace Tessel {

void Vector3Arithmetic::OnEnter() {
    if (output) {
        const Engine::Vector3 l = lhs.Get(), r = rhs.Get();
        switch (operation) {
        case Operation::Add: output->SetValue(l + r); break;
        case Operation::Subtract: output->SetValue(l - r); break;
        // Neither a dot nor a cross product: (1, 2, 3) times (4, 5, 6) gives (4, 10, 18).
        case Operation::Multiply: output->SetValue(Engine::Vector3{l.x * r.x, l.y * r.y, l.z * r.z}); break;
        case Operation::Divide: output->SetValue(Engine::Vector3{l.x / r.x, l.y / r.y, l.z / r.z}); break;
        }
    }
    Continue();
}

} // namespace Tessel
