// For the programs around the module only: a host's bson library need not have it, and the module never names it.
#pragma once

#include <memory>

namespace bson {

/// Bytes that documents view in place. The documents share it, and whoever fills it may write only where no document
/// lies. Any thread may read it.
class Buffer : public std::enable_shared_from_this<Buffer> {
public:
    virtual ~Buffer() = default;
};

using BufferPtr = std::shared_ptr<const Buffer>;

} // namespace bson
