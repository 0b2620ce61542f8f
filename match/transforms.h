#pragma once
// Small operations on transforms that the room screens share.

class Transform;

class Transforms {
public:
    // Destroys the object of every child of `parent` at the end of the frame; `immediately` also takes them
    // out of the parent's children at once.
    static void DestroyChildren(Transform* parent, bool immediately);
};
