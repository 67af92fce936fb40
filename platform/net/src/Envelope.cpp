#include "Envelope.h"

#include <boost/assert.hpp>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <stdexcept>

namespace net {
namespace {

constexpr char DOCUMENT_END = 0;
constexpr char STRING_TYPE = 0x02;
constexpr char DOCUMENT_TYPE = 0x03;
constexpr char INT64_TYPE = 0x12;
constexpr std::size_t LENGTH_PREFIX = 4;
// More than the fields of any envelope take beside the function's name and the error document.
constexpr std::size_t FIXED_ROOM = 64;

/// Writes fields into room that has been made for them.
class Writer {
public:
    explicit Writer(char* at) : at_(at) {}

    char* at() const { return at_; }

    void bytes(std::string_view bytes) {
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }

    void name(char type, std::string_view name) {
        *at_++ = type;
        bytes(name);
        *at_++ = '\0';
    }

    void text(std::string_view name, std::string_view text) {
        this->name(STRING_TYPE, name);
        number(static_cast<std::int32_t>(text.size() + 1));
        bytes(text);
        *at_++ = '\0';
    }

    void int64(std::string_view name, std::int64_t value) {
        this->name(INT64_TYPE, name);
        number(value);
    }

private:
    template <class Number>
    void number(Number value) {
        boost::endian::endian_store<Number, sizeof value, boost::endian::order::little>(
            reinterpret_cast<unsigned char*>(at_), value);
        at_ += sizeof value;
    }

    char* at_;
};

// The bytes are written in place, as a small vector's inserts cost more than the bytes themselves.
template <class Write>
void fill(Envelope::Bytes& out, std::size_t skipped, std::size_t room, Write write) {
    out.resize(skipped + room, boost::container::default_init);
    Writer writer(out.data() + skipped);
    write(writer);
    BOOST_ASSERT(writer.at() <= out.data() + out.size());
    out.resize(static_cast<std::size_t>(writer.at() - out.data()));
}

} // namespace

Envelope::Envelope(const Frame& frame) : body_(frame.body) {
    fill(head_, LENGTH_PREFIX, FIXED_ROOM + frame.func.size(), [&](Writer& head) {
        switch (frame.type) {
            case Frame::Type::Call:
                head.text("type", CALL);
                head.int64("seq", frame.seq);
                head.text("func", frame.func);
                head.name(DOCUMENT_TYPE, "param");
                break;
            case Frame::Type::Answer:
                head.text("type", ANSWER);
                head.int64("seq", frame.seq);
                head.name(DOCUMENT_TYPE, "result");
                break;
            case Frame::Type::Notification:
                head.text("type", NOTIFICATION);
                head.text("func", frame.func);
                head.name(DOCUMENT_TYPE, "param");
                break;
        }
    });
    const bool answer = frame.type == Frame::Type::Answer;
    fill(tail_, 0, FIXED_ROOM + (answer ? frame.error.size() : 0), [&](Writer& tail) {
        if (answer) {
            tail.name(DOCUMENT_TYPE, "error");
            tail.bytes(frame.error.bytes());
        }
        tail.bytes({&DOCUMENT_END, 1});
    });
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
