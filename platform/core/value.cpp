/*
 * Turns values into text and compares them. ToString calls Describe, which visits the variant with
 * a Describer; arrays and maps call Describe again for their elements, so nested ones print too.
 */
#include "platform/core/value.h"

#include <sstream>

namespace {

std::string Describe(const Value& value);

struct Describer {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "none"; }
    void operator()(bool v) const { out << (v ? "true" : "false"); }
    void operator()(int v) const { out << v; }
    void operator()(float v) const { out << v; }
    void operator()(const std::string& v) const { out << '"' << v << '"'; }
    void operator()(const Vector2& v) const { out << '(' << v.x << ", " << v.y << ')'; }
    void operator()(const Vector3& v) const { out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
    // Prints w last, though the constructor takes it first: the identity reads (0, 0, 0, 1).
    void operator()(const Quaternion& q) const {
        out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
    }
    // A handle whose object was destroyed prints null, like an empty one.
    void operator()(const ObjectRef& r) const { out << (r ? "object " + r->GetName() : std::string("null")); }
    void operator()(const ValueArray& a) const {
        out << '[';
        for (size_t i = 0; i < a.size(); ++i) out << (i > 0 ? ", " : "") << Describe(a[i]);
        out << ']';
    }
    void operator()(const ValueMap& m) const {
        out << '{';
        bool first = true;
        for (const auto& [key, v] : m) {
            out << (first ? "" : ", ") << key.ToString() << ": " << Describe(v);
            first = false;
        }
        out << '}';
    }
};

std::string Describe(const Value& value) {
    std::ostringstream out;
    std::visit(Describer{out}, value.Data());
    return out.str();
}

}  // namespace

bool Value::operator==(const Value& other) const {
    // The held types must match, so int 1 and float 1 are unequal.
    if (data.index() != other.data.index()) return false;
    // Handles compare by their living object, so two whose objects are gone are equal.
    if (const auto* r = std::get_if<ObjectRef>(&data)) return *r == std::get<ObjectRef>(other.data);
    return data == other.data;
}

std::string Value::ToString() const {
    return Describe(*this);
}
