#pragma once

#include <boost/asio/post.hpp>
#include <boost/container/small_vector.hpp>
#include <boost/weak_ptr.hpp>

#include "BrokerKey.h"
#include "Common/CallGate.h"
#include "Common/Errors.h"
#include "Common/HandlerThreads.h"
#include "Distributor.h"
#include "IBrokerModule.h"
#include "ProtocolConverter.h"
#include "SessionManager.h"
#include "SettingsCheck.h"

namespace broker {

class BaseClient;
class ClientDispatcher;
class Simulator;

using BaseClientPtr = boost::shared_ptr<BaseClient>;
using ConfigurationPtr = boost::shared_ptr<utils::Configuration>;

/// The counter-independent broker: it takes the host's requests to an agent client, and answers and pushes back.
/// A counter layer derives from it, fills in the factories and hands the BrokerKey down from its constructors; what is
/// made is a FinalBroker of that layer. Owned by the host.
///
/// Any of the host's threads may call the `IBrokerModule` operations once `init` has returned. A request's first
/// packets are made, converted and handed to their client on the calling thread; a login that gives its session a
/// client of its own holds that thread until the client has tried to connect. Answers, pushes, status changes and
/// regained links are handled on `ioService`, where the `on...` slots other than `onMarketStatus` post them from any
/// thread; a group's later packets are converted there too, and the simulator's answers go out there like every other
/// answer. Only an error answer goes out from the thread that finds the failure. The answer, push and reconnection
/// hooks run on `ioService` (debug builds check it); the factories on whichever of these threads needs them.
class BaseBroker : public IBrokerModule {
public:
    explicit BaseBroker(const BrokerKey& key);
    ~BaseBroker() override;

    /// Throws std::invalid_argument, naming the setting, when a value is wrong; then nothing has started.
    bool init(const ConfigurationPtr& config) override;
    void reserved1() override {}
    void doRequest(const std::string& func, const bson::BSONObj& params, std::int64_t seq,
                   const net::NetConnectionPtr& connection) override;
    void doLogout(const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection) override;
    void onMarketStatus(bson::BSONObj status) override;
    void setNetManager(const boost::shared_ptr<net::NetManager>& manager) override;
    void setRPCEngine(net::RPCEngine* engine) override { rpcEngine_ = engine; }
    /// Keeps the settings in force when a value is wrong, and logs why.
    void reloadConfig(const ConfigurationPtr& config) override;

    /// Only the clients of the generic frame's shared pool ask for it; this module's broker has no such pool.
    virtual net::RPCEngine* getRPCEngine() const { return rpcEngine_; }
    /// A client that is neither wired nor started.
    virtual BaseClientPtr createClient(const std::string& name) = 0;
    virtual boost::shared_ptr<ClientManager> createClientManager();

    const ConfigurationPtr& getConfig() const { return config_; }
    const ProtocolConverter& getConverter() const { return *converter_; }
    const boost::shared_ptr<ClientDispatcher>& getDispatcher() const { return dispatcher_; }

    void onPacketResp(const PacketPtr& packet);
    void onPushMsg(const BaseMsgPtr& message);
    /// Only the generic frame's shared pool reports a status; this module's broker has no such pool.
    void onTradeConnStatusChanged(const std::string& poolName, int status);
    /// The session's own client has its link to the agent back after a loss.
    void onSessionReconnected(const boost::weak_ptr<Session>& session);

    /// Wraps whatever is posted or connected with a pointer to this broker: the result does nothing once the broker
    /// is shutting down, and lets no exception out.
    template <class Slot>
    auto guarded(Slot slot) const {
        return [gate = gate_, slot = std::move(slot)](const auto&... arguments) {
            try {
                gate->pass([&] { slot(arguments...); });
            } catch (...) {
                logUnansweredFailure(currentError());
            }
        };
    }

protected:
    /// The keys that the broker reads, with their rules. A layer that reads more adds its own to the frame's.
    virtual void addSettings(SettingsCheck& check) const;
    virtual boost::shared_ptr<ProtocolConverter> createConverter() = 0;
    virtual SessionPtr createSession() = 0;
    virtual BaseReqPtr createReq(std::int64_t seq, const net::NetConnectionPtr& connection, const SessionPtr& session,
                                 const std::string& func) = 0;
    virtual boost::shared_ptr<ClientDispatcher> createDispatcher();
    virtual boost::shared_ptr<Simulator> createSimulator();
    virtual DistributorPtr createDistributor(const std::string& func);
    virtual UnityReqPtr createUnityReq(const uni_func* func, const bson::BSONObj& params);
    virtual UnityRespPtr createUnityResp(const uni_func* func);
    virtual UnityMsgPtr createUnityMsg(const uni_func* func, const std::string& name);

    virtual BaseClientPtr getClient(const PacketPtr& packet);
    /// Whether a session's calls other than "login" are answered as without a session until its login has been
    /// answered with success.
    virtual bool callsNeedLogin() const { return false; }
    virtual void handleResp(const PacketPtr& packet);
    /// May rewrite a counter answer before anything else looks at it.
    virtual void preProcess(const PacketPtr& /*packet*/) {}
    /// The last step before a successful answer goes out, with the packet that it was made from. What it sends to the
    /// agent is ahead of the client's next request, yet answered after this one.
    virtual void preAnswer(const PacketPtr& /*packet*/) {}
    /// For merged groups alone; no group of this module merges. Records that are made as the answer is written follow
    /// those that are made already.
    virtual void appendRecords(const UnityRespPtr& destination, const UnityRespPtr& source);
    virtual void handleError(const ErrorPair& error, std::int64_t seq, const net::NetConnectionPtr& connection);
    /// Converts a push and sends it to the message's session.
    virtual void handlePushMsg(const BaseMsgPtr& message);
    virtual void sendPush(const bson::BSONObj& document, const SessionPtr& session);
    /// Runs on the service for a session that is still logged in when its own client has its link back.
    virtual void handleReconnect(const SessionPtr& /*session*/) {}

    /// A packet with an empty answer; without a row it is the simulator's.
    PacketPtr createPacket(const SessionPtr& session, const UnityReqPtr& unityReq, const FuncMatchUnit* row,
                           std::int64_t seq, const net::NetConnectionPtr& connection,
                           HostAnswer hostAnswer = HostAnswer::Owed);
    /// Hands a converted packet to its client. Throws when it has none.
    void sendPacket(const PacketPtr& packet);
    void sendLoggedPush(const bson::BSONObj& document, const SessionPtr& session, const std::string& pushName);
    /// Inside a catch block.
    static void logPushFailure(const BaseMsg& message);

    /// Runs `work` later on the broker's service.
    template <class Work>
    void post(Work work) {
        if (!ioService)
            throw std::logic_error("the host has set no service for the broker");
        boost::asio::post(*ioService, guarded([this, work = std::move(work)] { handlerThreads_.run(work); }));
    }

    /// Shown in the status lines of the log. Nothing here sets it.
    std::string brokerName;

private:
    template <class Broker>
    friend class FinalBroker;

    /// Waits for the handlers that are running, shuts the rest out and stops the clients. FinalBroker's destructor
    /// calls it before any layer of the broker goes.
    void shutdown();

    void judgeSettings(const utils::Configuration& config) const;
    void initLogConfig(const ConfigurationPtr& config);
    void initEncodeGBK2UTF8(const ConfigurationPtr& config);
    void initConverter(const ConfigurationPtr& config);
    void initSimulator();
    void initDispatcher();

    SessionPtr logIn(const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection);
    SessionPtr& newSession(SessionPtr& session, const bson::BSONObj& params, const net::NetConnectionPtr& connection);
    int nextSessionId();
    void processRequest(const SessionPtr& session, const std::string& func, const bson::BSONObj& params,
                        std::int64_t seq, const net::NetConnectionPtr& connection);
    /// The calls of one request: a few at most, held without a heap allocation.
    using RequestPackets = boost::container::small_vector<PacketPtr, 4>;

    void createPackets(RequestPackets& packets, const SessionPtr& session, const std::string& func,
                       const bson::BSONObj& params, std::int64_t seq, const net::NetConnectionPtr& connection);
    void openGroup(const RequestPackets& packets, const std::string& func);
    void handlePacket(const PacketPtr& packet);

    void handleLoneResp(const PacketPtr& packet);
    void handleGroupResp(const PacketPtr& packet);
    void answerGroup(const Distributor& group);
    UnityRespPtr convertAnswer(const PacketPtr& packet);
    void sendUnityResp(const PacketPtr& packet, const UnityRespPtr& answer);
    void failRequest(const PacketPtr& packet, const ErrorPair& error);
    void answerError(const ErrorPair& error, std::int64_t seq, const net::NetConnectionPtr& connection);
    void onRespError(int code, const std::string& text, const net::NetConnectionPtr& connection);
    static void logUnansweredFailure(const ErrorPair& error);
    /// A debug build's check that the caller is one of the broker's handlers on `ioService`.
    void expectOnService() const;

    void doPushMsg(const BaseMsgPtr& message);
    void deliverPush(const BaseMsgPtr& message, const SessionPtr& session);
    void doTradeConnStatusChanged(int status);

    std::string paramsDetail(const bson::BSONObj& params) const;
    std::string resultDetail(const bson::BSONObj& document) const;

    const std::shared_ptr<CallGate> gate_;
    boost::shared_ptr<ProtocolConverter> converter_;
    ConfigurationPtr config_;
    boost::shared_ptr<ClientDispatcher> dispatcher_;
    SessionManager sessionManager_;
    boost::shared_ptr<Simulator> simulator_;
    std::atomic<bool> logDetail_{false};
    std::atomic<net::RPCEngine*> rpcEngine_{nullptr};
    HandlerThreads handlerThreads_;

    std::mutex mutex_; ///< guards the members below
    int lastSessionId_ = 0;
    boost::shared_ptr<net::NetManager> netManager_;
    std::vector<boost::weak_ptr<Distributor>> openGroups_; ///< kept so that shutdown can part them from their packets
};

} // namespace broker
