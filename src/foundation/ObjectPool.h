#pragma once
// A stack of reusable objects. T is a handle (pointer-like): an exhausted pool hands out T{}.

#include <cstdint>
#include <functional>
#include <vector>

namespace Talvorin {

template <class T>
class ObjectPool {
public:
    using Hook = std::function<void(T)>;

    ObjectPool(std::function<T()> instantiate, std::int32_t preallocateCount, std::int32_t allocationLimit)
        : PreallocateCount(preallocateCount), AllocationLimit(allocationLimit),
          instantiateFunc(std::move(instantiate)) {
        objects.reserve(preallocateCount > 0 ? static_cast<std::size_t>(preallocateCount) : 0);
    }
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The owner calls this once, after setting the hooks.
    virtual void Allocate() {
        while (CurrentCount < PreallocateCount) {
            objects.push_back(Instantiate());
            ++CurrentCount;
        }
    }

    virtual void OnGet(T object) {
        if (onGet) {
            onGet(object);
        }
    }

    virtual void OnReturn(T object) {
        if (onReturn) {
            onReturn(object);
        }
    }

    virtual T Get() {
        if (objects.empty()) {
            if (AllocationLimit != -1 && CurrentCount >= AllocationLimit) {
                return T{};
            }
            objects.push_back(Instantiate());
            ++CurrentCount;
        }
        T object = objects.back();
        objects.pop_back();
        OnGet(object);
        return object;
    }

    // No duplicate or ownership check, as callers return only what they got.
    virtual void Return(T object) {
        OnReturn(object);
        objects.push_back(object);
    }

    virtual T Instantiate() { return instantiateFunc(); }

    std::int32_t PreallocateCount;
    std::int32_t AllocationLimit; // -1: no limit
    std::int32_t CurrentCount = 0;
    std::vector<T> objects;
    std::function<T()> instantiateFunc;
    Hook onGet;
    Hook onReturn;
};

} // namespace Talvorin
