/*
 * Each call packs its value onto the end of the sink and returns the writer, so calls chain in
 * field order. Array writes only a header: the caller must follow it with exactly that many
 * fields, a nested array counting as one. A value that cannot be packed sets the error and writing
 * goes on, so ask Failed before sending what Take gives.
 */
#include "platform/net/packet_writer.h"

PacketWriter::PacketWriter(size_t reserve) : sink(reserve) {}

PacketWriter& PacketWriter::Array(size_t count) {
    Packer().pack_array(static_cast<uint32_t>(count));
    return *this;
}

PacketWriter& PacketWriter::Int(int value) {
    Packer().pack_int(value);
    return *this;
}

PacketWriter& PacketWriter::Bool(bool value) {
    if (value)
        Packer().pack_true();
    else
        Packer().pack_false();
    return *this;
}

PacketWriter& PacketWriter::Double(double value) {
    WireCodec::Packer packer = Packer();
    WireCodec::PackDouble(packer, value);
    return *this;
}

PacketWriter& PacketWriter::String(std::string_view value) {
    Packer().pack_str(static_cast<uint32_t>(value.size()));
    // The body must directly follow its length header. A second packer can write it because the
    // output so far is in the shared sink.
    Packer().pack_str_body(value.data(), static_cast<uint32_t>(value.size()));
    return *this;
}

PacketWriter& PacketWriter::Strings(const std::vector<std::string>& values) {
    Packer().pack_array(static_cast<uint32_t>(values.size()));
    for (const std::string& v : values) String(v);
    return *this;
}

PacketWriter& PacketWriter::Map(const ValueMap& values) {
    std::string why;
    WireCodec::Packer packer = Packer();
    if (!WireCodec::PackMap(packer, values, nullptr, why)) {
        // An earlier reason is kept, whether it came from here or from Values.
        if (error.empty()) error = "a property " + why;
        packer.pack_nil();  // a failed message is never sent
    }
    return *this;
}

PacketWriter& PacketWriter::Values(const ValueArray& values, const WireCodec::RefEncoder& refs) {
    std::string why;
    WireCodec::Packer packer = Packer();
    if (!WireCodec::PackArray(packer, values, refs, why)) {
        if (error.empty()) error = why;
        packer.pack_nil();
    }
    return *this;
}

PacketWriter& PacketWriter::Raw(const Bytes& encoded) {
    // Takes one place in the enclosing array's count, however many bytes it has.
    sink.write(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return *this;
}
