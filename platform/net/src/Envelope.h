#pragma once

#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/container/small_vector.hpp>

#include "net/Frame.h"

namespace net {

inline constexpr std::string_view CALL = "call";
inline constexpr std::string_view ANSWER = "answer";
inline constexpr std::string_view NOTIFICATION = "notification";

/// The bytes of one frame, as Frame::encode writes them, in three pieces for a gather write: the envelope's fields
/// before the body, the body where it lies, and the rest of the envelope. A value; any thread may use its own.
class Envelope {
public:
    using Pieces = std::array<boost::asio::const_buffer, 3>;

    /// Throws std::length_error when the frame would be larger than a document may be.
    explicit Envelope(const Frame& frame);

    std::size_t size() const { return head_.size() + body_.size() + tail_.size(); }
    /// What is left once the first `sent` bytes have gone out.
    Pieces pieces(std::size_t sent = 0) const;

    /// Room for the fields of an envelope and a short function name or error, so that they take no allocation.
    using Bytes = boost::container::small_vector<char, 128>;

private:
    Bytes head_;
    bson::BSONObj body_;
    Bytes tail_;
};

} // namespace net
