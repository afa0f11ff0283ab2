#pragma once
// A weak handle to an engine object. It turns false once its target is destroyed
// (at the end of the frame of a Destroy, or at once for DestroyImmediate), so code
// that keeps another object across frames holds a Ref, never a raw pointer.
//
// Cost: one pointer; copying bumps a plain (main-thread) counter in a small block
// shared with the target.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

class Object;
class ReferenceVisitor;

namespace Detail {

struct ObjectHandle {
    Object* object = nullptr;
    std::uint32_t refs = 1; // the object's own reference plus one per Ref
};

inline void Retain(ObjectHandle* h) {
    if (h) {
        ++h->refs;
    }
}
inline void Release(ObjectHandle* h) {
    if (h && --h->refs == 0) {
        delete h;
    }
}

} // namespace Detail

class RefBase {
public:
    Object* GetObject() const { return mHandle ? mHandle->object : nullptr; }
    explicit operator bool() const { return GetObject() != nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object);
    RefBase(const RefBase& o) : mHandle(o.mHandle) { Detail::Retain(mHandle); }
    RefBase(RefBase&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    RefBase& operator=(const RefBase& o) {
        Detail::Retain(o.mHandle);
        Detail::Release(mHandle);
        mHandle = o.mHandle;
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        if (this != &o) {
            Detail::Release(mHandle);
            mHandle = o.mHandle;
            o.mHandle = nullptr;
        }
        return *this;
    }
    ~RefBase() { Detail::Release(mHandle); }

    void Reset(const Object* object);

private:
    friend class ReferenceVisitor;
    Detail::ObjectHandle* mHandle = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                         // NOLINT
    Ref(T* object) : RefBase(ToObject(object)) {}  // NOLINT: a Ref is made wherever a pointer is handed in
    Ref(T& object) : RefBase(ToObject(&object)) {} // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(ToObject(static_cast<T*>(other.Get()))) {} // NOLINT

    Ref& operator=(T* object) {
        Reset(ToObject(object));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // Null once the target is destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static const Object* ToObject(const T* p) { return p; }
};

} // namespace Engine
