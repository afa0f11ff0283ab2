#pragma once
// What a component's VisitReferences is handed during Instantiate: each Ref it lists
// that points into the tree being cloned is redirected to the matching clone object;
// a Ref to anything outside the tree is left as it is.

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;

    template <class... Refs>
    void Visit(Refs&... refs) {
        (VisitOne(refs), ...);
    }

protected:
    // Returns the object `original` is to be replaced by, or `original` itself.
    virtual Object* Map(Object* original) = 0;

private:
    void VisitOne(RefBase& ref) {
        if (Object* target = ref.GetObject()) {
            Object* mapped = Map(target);
            if (mapped != target) {
                ref.Reset(mapped);
            }
        }
    }
    template <class T>
    void VisitOne(std::vector<T>& refs) {
        for (auto& r : refs) {
            VisitOne(r);
        }
    }
};

} // namespace Engine
