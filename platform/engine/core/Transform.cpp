/*
 * Derives world-space values from local ones by walking up the GameObject parents at each call;
 * nothing is cached, so the cost grows with depth. The world setters turn their argument into the
 * parent's space and go through the local setters, which bump the version of this transform but
 * not of its children.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace Engine {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        // The parent goes on the left, so a point passes through the child's matrix first and the
        // root's last.
        m = p->transform().LocalMatrix() * m;
    }
    return m;
}

Vector3 Transform::position() const {
    GameObject* p = gameObject().parent();
    return p ? p->transform().TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vector3 world) {
    GameObject* p = gameObject().parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 12 is stored as local (12 - 10) /
    // 2 = 1.
    SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Quaternion r = mLocalRotation;
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        r = p->transform().mLocalRotation * r;
    }
    return r;
}

void Transform::SetRotation(Quaternion world) {
    GameObject* p = gameObject().parent();
    // World rotation is parent * local, so the parent's inverse must be applied from the left to
    // recover the local part.
    SetLocalRotation(p ? Quaternion::Inverse(p->transform().rotation()) * world : world);
}

Vector3 Transform::lossyScale() const { return localToWorldMatrix().LossyScale(); }

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(mLocalRotation * Quaternion::Euler(eulerDegrees)); }

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform& Transform::GetChild(int index) const { return gameObject().GetChild(index)->transform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().FindChild(path);
    return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject().SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject().SetAsLastSibling(); }

} // namespace Engine
