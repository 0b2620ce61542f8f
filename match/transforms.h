#pragma once
// Small operations on transforms that the room screens share.

class Transform;

class Transforms {
public:
    // Destroys the object of every child of `parent`: at once when `immediately` is set (they are gone, and
    // out of the parent's children, when this returns), else at the end of the frame.
    static void DestroyChildren(Transform* parent, bool immediately);
};
