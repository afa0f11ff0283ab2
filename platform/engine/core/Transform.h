#pragma once
// Position, rotation and scale of an object relative to its parent. Every GameObject
// has exactly one (the UI's RectTransform derives from it and takes its place, see
// GameObject.h). The hierarchy itself lives on the GameObject; the forwards here are
// for code written against transforms.

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <string_view>

namespace Engine {

class Transform : public Cloneable<Transform> {
public:
    Transform() = default;

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 p) {
        mLocalPosition = p;
        Changed();
    }
    Quaternion localRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion r) {
        mLocalRotation = r;
        Changed();
    }
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 s) {
        mLocalScale = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World space.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }

    // Turns by Euler degrees about its own axes.
    void Rotate(Vector3 eulerDegrees);
    void Translate(Vector3 delta) { SetLocalPosition(mLocalPosition + delta); }

    // Hierarchy forwards.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Bumped by every local change; renderers and layout compare it to skip work.
    std::uint32_t Version() const { return mVersion; }

protected:
    Transform(const Transform&) = default;
    // Lets a replacement (RectTransform) start from the plain transform's values.
    friend class GameObject;
    virtual void CopyLocalFrom(const Transform& other) {
        mLocalPosition = other.mLocalPosition;
        mLocalRotation = other.mLocalRotation;
        mLocalScale = other.mLocalScale;
        Changed();
    }
    void Changed() { ++mVersion; }

private:
    friend class Cloneable<Transform>;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();
    std::uint32_t mVersion = 0;
};

} // namespace Engine
