#pragma once

#include <mutex>

#include "Console.h"
#include "net/Connector.h"
#include "utils/ServiceThread.h"

namespace sandbox {

/// The link to a host. It prints every frame on its own thread and wakes the console whenever its state changes.
/// Owned and called by the main thread.
class HostLink {
public:
    struct State {
        net::NetConnectionPtr connection;
        std::string failure; ///< why the link did not open, or ended
        std::int64_t seq = 0;
        int answers = 0; ///< to the last call
        bool succeeded = false;
    };

    HostLink(const std::string& address, const Console& console);
    ~HostLink();

    State state() const;
    void call(const std::string& func, const bson::BSONObj& params);

private:
    void onFrame(const net::Frame& frame);
    void update(const std::function<void(State&)>& change);

    const Console& console_;
    mutable std::mutex mutex_;
    State state_;
    boost::shared_ptr<net::Connector> attempt_;
    utils::thread::ServiceThread thread_;
};

} // namespace sandbox
