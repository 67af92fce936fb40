#pragma once

#include <boost/asio/deadline_timer.hpp>
#include <functional>

#include "Client/BaseClient.h"
#include "RPCBroker/RPCBrokerClientConfig.h"
#include "net/RPCClient.h"

namespace broker {

/// Carries packets to the agent over the host's RPC library, pages long answers, and reconnects until it is stopped,
/// waiting `reconnectDelay` after each failure. Its own callbacks keep it alive from `init` until `stop`, which its
/// manager therefore has to call.
/// Its manager makes it and calls `init`, `setTraceInfo` and `registTopologyAgent` on one thread before
/// `start`, which begins the first connection attempt on the calling thread and, with `async` false, takes that
/// attempt's outcome there too. `stop` and `destroy` are for any thread. Everything else runs on its service:
/// `request`, the answers and pushes, the later attempts with their timer, and the signals of all of these.
class RPCBrokerClient : public BaseClient, public boost::enable_shared_from_this<RPCBrokerClient> {
public:
    RPCBrokerClient(const std::string& name, boost::posix_time::time_duration reconnectDelay);

    void destroy() override;
    void start(bool async) override;
    /// Final: calls in flight come back with an error, and the client never connects again.
    void stop() override;
    void init(const boost::shared_ptr<utils::Configuration>& config) override;
    void setAddress(const std::string& address) override;
    void request(const PacketPtr& packet) override;
    void registTopologyAgent(net::RPCEngine* engine) override;

protected:
    /// Throws a std::exception for an element that is no document.
    virtual RecordPtr createRecord(const PlatformFuncPtr& func, const bson::BSONElement& element) const;
    virtual RecordPtr createRespRecord(const bson::BSONElement& element, const PacketPtr& packet) const;
    /// Empty for a client that takes no pushes.
    virtual BaseMsgPtr createMsg() const { return {}; }
    /// After a full page. True when the next one is asked for and the packet must not be handed back yet.
    virtual bool newTrace(const PacketPtr& packet);
    virtual void onResponse(const bson::BSONObj& result, const bson::BSONObj& error, const PacketPtr& packet);

    /// Pages up to the number of records that the host's "requestNum" asks for.
    bool trace(const PacketPtr& packet, const std::string& countField, const std::string& positionField,
               const std::string& answerField);

    /// How a client asks for the next page.
    struct PageRequest {
        const std::string& countField;    ///< the request's parameter that says how many records to send
        const std::string& positionField; ///< the request's parameter that says where to start
        const std::string& answerField;   ///< the record's field that says where the next record is
        std::int64_t pageSize;
        const char* logLine; ///< logged with the name, the sequence number, the count and the position
    };
    /// Asks for at most a page of the records still missing from `wanted`, from where the last record received says.
    /// False, asking nothing, when none is missing or the list has ended. A failure on the way, `wanted`'s too, fails
    /// the packet, so that a cut list is not taken for a whole one.
    bool askNextPage(const PacketPtr& packet, const PageRequest& page, const std::function<std::int64_t()>& wanted);

private:
    void async_connect(const boost::system::error_code& ec);
    void sync_connect();
    void announceAttempt();
    net::RPCClient::Callback connectionCallback();
    void onConnected(const bson::BSONObj& result, const bson::BSONObj& error);
    void postToSelf(std::function<void()> work);

    /// Where the next page starts; empty when the list has ended. Throws when the last page does not tell.
    static std::string lastPosition(const Packet& packet, const std::string& answerField);
    /// Inside a catch block.
    void failTrace(const Packet& packet) const;
    std::size_t readPage(const bson::BSONObj& result, const bson::BSONObj& error, const PacketPtr& packet) const;
    bool isFullPage(const BaseReq& request, std::size_t elements) const;
    void onNotification(std::string method, bson::BSONObj message);

    boost::shared_ptr<net::RPCClient> rpcClient;
    const boost::posix_time::time_duration reconnectDelay;
    boost::asio::deadline_timer reconnectTimer;
    boost::shared_ptr<RPCBrokerClientConfig> clientConfig;
    std::atomic<bool> stopped{false};
    std::atomic<bool> connectedBefore{false};
    std::atomic<bool> sinceTrouble{false}; ///< a link was lost or an attempt failed, and no link has come since
};

} // namespace broker
