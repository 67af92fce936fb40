#include "Envelope.h"

#include <boost/endian/conversion.hpp>
#include <stdexcept>

namespace net {
namespace {

constexpr char DOCUMENT_END = 0;
constexpr char STRING_TYPE = 0x02;
constexpr char DOCUMENT_TYPE = 0x03;
constexpr char INT64_TYPE = 0x12;
constexpr std::size_t LENGTH_PREFIX = 4;

template <class Bytes, class Number>
void appendLittleEndian(Bytes& out, Number value) {
    char bytes[sizeof value];
    boost::endian::endian_store<Number, sizeof value, boost::endian::order::little>(
        reinterpret_cast<unsigned char*>(bytes), value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

} // namespace

void Envelope::appendName(Bytes& out, char type, std::string_view name) {
    out.push_back(type);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back('\0');
}

void Envelope::appendText(Bytes& out, std::string_view name, std::string_view text) {
    appendName(out, STRING_TYPE, name);
    appendLittleEndian(out, static_cast<std::int32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back('\0');
}

void Envelope::appendInt64(Bytes& out, std::string_view name, std::int64_t value) {
    appendName(out, INT64_TYPE, name);
    appendLittleEndian(out, value);
}

Envelope::Envelope(const Frame& frame) : head_(LENGTH_PREFIX), body_(frame.body) {
    switch (frame.type) {
        case Frame::Type::Call:
            appendText(head_, "type", CALL);
            appendInt64(head_, "seq", frame.seq);
            appendText(head_, "func", frame.func);
            appendName(head_, DOCUMENT_TYPE, "param");
            break;
        case Frame::Type::Answer:
            appendText(head_, "type", ANSWER);
            appendInt64(head_, "seq", frame.seq);
            appendName(head_, DOCUMENT_TYPE, "result");
            appendName(tail_, DOCUMENT_TYPE, "error");
            tail_.insert(tail_.end(), frame.error.bytes().begin(), frame.error.bytes().end());
            break;
        case Frame::Type::Notification:
            appendText(head_, "type", NOTIFICATION);
            appendText(head_, "func", frame.func);
            appendName(head_, DOCUMENT_TYPE, "param");
            break;
    }
    tail_.push_back(DOCUMENT_END);
    if (size() > bson::BSONObj::MAX_SIZE)
        throw std::length_error("BSON document is too large");
    boost::endian::store_little_u32(reinterpret_cast<unsigned char*>(head_.data()), static_cast<std::uint32_t>(size()));
}

Envelope::Pieces Envelope::pieces(std::size_t sent) const {
    Pieces pieces{boost::asio::buffer(head_.data(), head_.size()), boost::asio::buffer(body_.bytes()),
                  boost::asio::buffer(tail_.data(), tail_.size())};
    for (auto& piece : pieces) {
        const std::size_t skipped = std::min(sent, piece.size());
        piece += skipped;
        sent -= skipped;
    }
    return pieces;
}

} // namespace net
