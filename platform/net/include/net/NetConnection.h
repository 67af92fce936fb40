#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "net/Frame.h"

namespace net {

/// One link that carries frames. Shared by whoever answers on it; any thread may call it.
/// Its handlers run on the thread of its service, and are released when it ends.
class NetConnection {
public:
    using FrameHandler = std::function<void(const Frame&)>;
    using EndHandler = std::function<void(const std::string& reason)>;
    using WrittenHandler = std::function<void()>;

    virtual ~NetConnection() = default;

    /// The peer's address and port.
    virtual const std::string& ip() const = 0;
    virtual std::uint16_t port() const = 0;

    /// Begins to read. `onEnd` runs once, whichever side ends the link.
    virtual void start(FrameHandler onFrame, EndHandler onEnd) = 0;
    /// Frames go out in the order of the calls. Does nothing once the link has ended.
    virtual void send(const Frame& frame) = 0;
    /// As `send`; `onWritten` runs on the link's thread once the frame has gone out, and not at all if the link ends
    /// first.
    virtual void send(const Frame& frame, WrittenHandler onWritten) = 0;
    /// Ends the link after the frames already handed to `send`.
    virtual void close() = 0;
    /// Ends the link and drops what has not gone out.
    virtual void abort() = 0;

    /// While paused, no frame is handed on and nothing more is read, so that TCP holds the peer back; nor is the
    /// peer's leaving seen. A frame handler that pauses gets no further frame. Resuming takes effect on the link's
    /// thread, after what runs there now, beginning with the frames that were already read.
    virtual void pauseReading() = 0;
    virtual void resumeReading() = 0;
};

using NetConnectionPtr = boost::shared_ptr<NetConnection>;

} // namespace net
