/*
 * Appends MessagePack values to one buffer in call order, with nothing to close a list or a
 * record. Each array header states its length up front, so the caller must write exactly as many
 * fields as it announced. Callers check Failed() before using what Take() returns.
 */
#include "platform/room/packet_writer.h"

PacketWriter::PacketWriter(RoomOp op, size_t fieldCount) : packer(&buffer) {
    // The operation counts as an element: a message with 2 fields is an array of 3.
    packer.pack_array(static_cast<uint32_t>(fieldCount + 1));
    packer.pack_int(static_cast<int>(op));
}

PacketWriter& PacketWriter::Int(int value) {
    packer.pack_int(value);
    return *this;
}

PacketWriter& PacketWriter::Bool(bool value) {
    if (value)
        packer.pack_true();
    else
        packer.pack_false();
    return *this;
}

PacketWriter& PacketWriter::Double(double value) {
    WireCodec::PackDouble(packer, value);
    return *this;
}

PacketWriter& PacketWriter::String(std::string_view value) {
    packer.pack_str(static_cast<uint32_t>(value.size()));
    packer.pack_str_body(value.data(), static_cast<uint32_t>(value.size()));
    return *this;
}

PacketWriter& PacketWriter::Blob(const Bytes& value) {
    packer.pack_bin(static_cast<uint32_t>(value.size()));
    packer.pack_bin_body(reinterpret_cast<const char*>(value.data()), static_cast<uint32_t>(value.size()));
    return *this;
}

PacketWriter& PacketWriter::Strings(const std::vector<std::string>& values) {
    packer.pack_array(static_cast<uint32_t>(values.size()));
    for (const std::string& v : values) String(v);
    return *this;
}

PacketWriter& PacketWriter::Map(const ValueMap& values) {
    std::string why;
    if (!WireCodec::Pack(packer, Value(values), nullptr, why)) {
        // The first failure is the one reported; later ones do not replace it.
        if (error.empty()) error = "a property " + why;
        packer.pack_nil();  // a failed message is never sent
    }
    return *this;
}

PacketWriter& PacketWriter::Record(size_t fieldCount) {
    // Only the header is written. After Record(2) the next two values belong to the record, and
    // the one after them to the enclosing list.
    packer.pack_array(static_cast<uint32_t>(fieldCount));
    return *this;
}

Bytes PacketWriter::Take() const {
    // Copies the bytes and leaves the buffer as it was.
    const auto* begin = reinterpret_cast<const uint8_t*>(buffer.data());
    return Bytes(begin, begin + buffer.size());
}
