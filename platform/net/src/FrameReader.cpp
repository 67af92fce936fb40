#include "FrameReader.h"

#include <boost/endian/conversion.hpp>
#include <cstring>
#include <utility>

namespace net {
namespace {

constexpr std::size_t LENGTH_PREFIX = 4;
constexpr std::size_t BLOCK_SIZE = 16 * 1024;
constexpr std::size_t LEAST_READ = 4 * 1024;

} // namespace

class FrameReader::Block final : public bson::Buffer {
public:
    // Not zeroed: every byte is written by a read before a document views it.
    explicit Block(std::size_t capacity) : bytes_(new char[capacity]), capacity_(capacity) {}

    char* data() const { return bytes_.get(); }
    std::size_t capacity() const { return capacity_; }

private:
    const std::unique_ptr<char[]> bytes_;
    const std::size_t capacity_;
};

std::size_t FrameReader::claimedSize() const {
    const std::size_t size = boost::endian::load_little_u32(reinterpret_cast<unsigned char*>(block_->data() + begin_));
    if (size < bson::BSONObj::MIN_SIZE || size > bson::BSONObj::MAX_SIZE)
        throw std::invalid_argument("frame claims " + std::to_string(size) + " bytes");
    return size;
}

std::optional<bson::BSONObj> FrameReader::next() {
    if (end_ - begin_ < LENGTH_PREFIX)
        return std::nullopt;
    const std::size_t size = claimedSize();
    if (end_ - begin_ < size)
        return std::nullopt;
    const std::string_view bytes(block_->data() + begin_, size);
    begin_ += size;
    shared_ = true;
    return bson::BSONObj::inPlace(block_, bytes);
}

// The block takes the next read while it has a fair room left, or room for the rest of a frame that has begun.
bool FrameReader::roomSuffices() const {
    const std::size_t part = end_ - begin_;
    return block_->capacity() - end_ >= LEAST_READ ||
           (part >= LENGTH_PREFIX && block_->capacity() - begin_ >= claimedSize());
}

// A frame's room doubles with what has arrived of it, up to its size, so that it is copied a bounded number of times.
std::size_t FrameReader::wantedRoom() const {
    const std::size_t part = end_ - begin_;
    if (part < LENGTH_PREFIX)
        return part + LEAST_READ;
    return std::min(claimedSize(), std::max(part + LEAST_READ, 2 * part));
}

boost::asio::mutable_buffer FrameReader::room() {
    if (!block_ || !roomSuffices()) {
        const std::size_t wanted = wantedRoom();
        if (block_ && !shared_ && block_->capacity() >= wanted) {
            std::memmove(block_->data(), block_->data() + begin_, end_ - begin_);
            end_ -= std::exchange(begin_, 0);
        } else {
            moveTo(std::make_shared<Block>(std::max(BLOCK_SIZE, wanted)));
        }
    }
    return {block_->data() + end_, block_->capacity() - end_};
}

void FrameReader::moveTo(std::shared_ptr<Block> block) {
    if (block_)
        std::memcpy(block->data(), block_->data() + begin_, end_ - begin_);
    end_ -= std::exchange(begin_, 0);
    block_ = std::move(block);
    shared_ = false;
}

} // namespace net
