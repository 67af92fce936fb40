#pragma once

#include <boost/asio/buffer.hpp>
#include <memory>
#include <optional>

#include "bson/BSONObj.h"

namespace net {

/// Gathers the bytes that a link reads and finds the frames in them, each a document read where it lies. A block
/// that has given documents is never written over: its room after them takes further bytes, and once that is too
/// small the next bytes go to a new block. Blocks grow with the bytes of a frame that have arrived, not with the size
/// that it claims. Owned and used by one thread.
class FrameReader {
public:
    /// Where the next read may put its bytes.
    boost::asio::mutable_buffer room();
    /// Counts `size` bytes that a read put at the start of `room()`.
    void filled(std::size_t size) { end_ += size; }
    /// The next whole frame. Throws std::invalid_argument when a frame claims a size that no document may have, or is
    /// malformed, too large or too deep.
    std::optional<bson::BSONObj> next();

private:
    class Block;

    std::size_t claimedSize() const;
    bool roomSuffices() const;
    std::size_t wantedRoom() const;
    void moveTo(std::shared_ptr<Block> block);

    std::shared_ptr<Block> block_;
    bool shared_ = false;   ///< whether a document views the block
    std::size_t begin_ = 0; ///< where the first frame that is not yet whole begins
    std::size_t end_ = 0;   ///< where the bytes read end
};

} // namespace net
