#include "RPCBroker/RPCBrokerClient.h"

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include "Common/BsonValue.h"
#include "Common/Errors.h"
#include "Common/Log.h"
#include "Common/Numbers.h"
#include "net/RPCEngine.h"
#include "utils/BsonTools.h"
#include "utils/VKError.h"

namespace broker {
namespace {

constexpr char BIND_ADDRESS[] = "0.0.0.0";
constexpr int BIND_PORT = 59200;
constexpr char REQUEST_METHOD[] = "request";
constexpr char PUSH_METHOD[] = "pushData";

void setAgentError(BaseResp& response, const bson::BSONObj& document) {
    utils::VKError error;
    error.bsonValueFromObj(document);
    if (error.errorID() == AGENT_ERR_PASSTHROUGH)
        response.setCounterError(error.errorID(), error.errorMsg());
    else
        response.setCounterError(ERR_AGENT_CALL, logText(document));
}

std::string inWords(const boost::posix_time::time_duration& delay) {
    const std::int64_t milliseconds = delay.total_milliseconds();
    return milliseconds % 1000 == 0 ? formatText("%d seconds", milliseconds / 1000)
                                    : formatText("%d milliseconds", milliseconds);
}

} // namespace

RPCBrokerClient::RPCBrokerClient(const std::string& name, boost::posix_time::time_duration reconnectDelay)
    : BaseClient(name), reconnectDelay(reconnectDelay), reconnectTimer(*ioService) {}

void RPCBrokerClient::init(const boost::shared_ptr<utils::Configuration>& config) {
    clientConfig = boost::make_shared<RPCBrokerClientConfig>();
    clientConfig->init(config);
    rpcClient = boost::make_shared<net::RPCClient>(ioService, BIND_ADDRESS, BIND_PORT);
    rpcClient->setConfig(clientConfig->rpcConfig);
    rpcClient->setNotificationFunc([self = shared_from_this()](std::string method, bson::BSONObj message) {
        self->onNotification(std::move(method), std::move(message));
    });
}

void RPCBrokerClient::setAddress(const std::string& address) {
    rpcClient->setAddress(address);
}

void RPCBrokerClient::registTopologyAgent(net::RPCEngine* engine) {
    if (engine)
        engine->registTopologyAgentClient(rpcClient);
}

void RPCBrokerClient::start(bool async) {
    if (async)
        async_connect({});
    else if (!stopped)
        sync_connect();
}

void RPCBrokerClient::async_connect(const boost::system::error_code& ec) {
    // A wait that had already expired when the client was stopped is not cancelled.
    const boost::system::error_code reason = stopped && !ec ? boost::asio::error::operation_aborted : ec;
    if (reason) {
        BROKER_LOG(Info, ">>> [%s] connection to agent [%s] canceled, error: %s", name, rpcClient->remoteAddress(),
                   reason.message());
        return;
    }
    announceAttempt();
    rpcClient->emitSubscribe(net::CONNECT_FUNC, utils::bsonNull(), connectionCallback());
}

void RPCBrokerClient::sync_connect() {
    announceAttempt();
    bson::BSONObj error;
    try {
        std::int64_t id = 0;
        rpcClient->subscribe(net::CONNECT_FUNC, utils::bsonNull(), connectionCallback(), id);
    } catch (const bson::BSONObj& thrown) {
        error = thrown;
    }
    onConnected(utils::bsonNull(), error);
}

void RPCBrokerClient::announceAttempt() {
    BROKER_LOG(Info, ">>> [%s] connecting to agent [%s]", name, rpcClient->remoteAddress());
    setStatus(utils::CONNECTING);
}

net::RPCClient::Callback RPCBrokerClient::connectionCallback() {
    return [self = shared_from_this()](const bson::BSONObj& result, const bson::BSONObj& error, const bool&) {
        self->onConnected(result, error);
    };
}

void RPCBrokerClient::onConnected(const bson::BSONObj& /*result*/, const bson::BSONObj& error) {
    if (stopped)
        return;
    if (error.isEmpty()) {
        // A link that comes after a loss or a failed attempt ends a span in which reports may have been missed.
        if (sinceTrouble.exchange(false))
            BROKER_LOG(Warn, "==> [%s] connected to agent [%s]", name, rpcClient->remoteAddress());
        else
            BROKER_LOG(Info, "==> [%s] connected to agent [%s]", name, rpcClient->remoteAddress());
        setStatus(utils::CONNECTED);
        if (connectedBefore.exchange(true))
            reconnectSignal();
        return;
    }
    sinceTrouble = true;
    if (isConnected())
        BROKER_LOG(Warn, "==> [%s] link to agent [%s] lost, %s, reconnecting in %s", name, rpcClient->remoteAddress(),
                   logText(error), inWords(reconnectDelay));
    else
        BROKER_LOG(Warn, "==> [%s] connection error %s, reconnecting in %s", name, logText(error),
                   inWords(reconnectDelay));
    setStatus(utils::DISCONNECTED);
    postToSelf([this] {
        if (stopped)
            return;
        reconnectTimer.expires_from_now(reconnectDelay);
        reconnectTimer.async_wait([self = shared_from_this()](const auto& ec) { self->async_connect(ec); });
    });
}

void RPCBrokerClient::stop() {
    BROKER_LOG(Info, ">>> [%s] disconnecting to agent [%s]", name, rpcClient->remoteAddress());
    stopped = true;
    // On the service, the disconnect comes after any attempt that has just got past the flag.
    postToSelf([this] {
        reconnectTimer.cancel();
        rpcClient->emitSubscribe(net::DISCONNECT_FUNC, utils::bsonNull(), {});
    });
}

void RPCBrokerClient::destroy() {
    stop();
    postToSelf([this] { rpcClient->destroy(); });
}

void RPCBrokerClient::postToSelf(std::function<void()> work) {
    boost::asio::post(*ioService, [self = shared_from_this(), work = std::move(work)] {
        try {
            work();
        } catch (...) {
            BROKER_LOG(Error, "==> [%s] connection handling failed, %s", self->name, currentError().second);
        }
    });
}

void RPCBrokerClient::request(const PacketPtr& packet) {
    try {
        const BaseReq& call = *packet->request;
        const bson::BSONObj document = call.encode();
        BROKER_LOG(Debug, "---> [%s] [send] disp_seq: %ld, %s", name, call.seq, call.to_string(HiddenFields::Masked));
        const auto onAnswer = [self = shared_from_this(), packet](const bson::BSONObj& result,
                                                                  const bson::BSONObj& error, const bool&) {
            self->onResponse(result, error, packet);
        };
        rpcClient->emitRequest(REQUEST_METHOD, document, onAnswer, 0);
    } catch (...) {
        // Nothing of a first call went out, so the counter cannot have carried it out; a later page follows one that
        // did.
        const int code = packet->response->records.empty() ? ERR_CONVERT_REQUEST : ERR_UNEXPECTED;
        packet->response->setOwnError(currentError(code, "[BROKER] failed to send request, %s"));
        respSignal(packet);
    }
}

void RPCBrokerClient::onResponse(const bson::BSONObj& result, const bson::BSONObj& error, const PacketPtr& packet) {
    try {
        BROKER_LOG(Debug, "---> [%s] [recv] disp_seq: %ld, error: %s, resp: %s", name, packet->request->seq,
                   logText(error), logText(result));
        if (isFullPage(*packet->request, readPage(result, error, packet)) && newTrace(packet))
            return;
    } catch (...) {
        packet->response->setOwnError(currentError(ERR_UNEXPECTED, "handle resp error, %s"));
    }
    respSignal(packet);
}

// Returns the number of records of the page.
std::size_t RPCBrokerClient::readPage(const bson::BSONObj& result, const bson::BSONObj& error,
                                      const PacketPtr& packet) const {
    BaseResp& response = *packet->response;
    if (!error.isEmpty()) {
        setAgentError(response, error);
        return 0;
    }
    // 0.5 is no success, nor is true an error code.
    if (const int code = readWholeInt(result.getFieldDotted("error_no"), "error_no"); code != 0) {
        response.setCounterError(code, getBsonStringValue(result, "error_info"));
        return 0;
    }
    // A record left out would be a position or an order that the host never learns of.
    const auto elements = recordElements(result);
    if (!elements)
        throw std::string("the records of the answer are no list");
    for (const auto& element : *elements) {
        if (!isRecord(element))
            throw formatText("record %d of the answer is not a document", response.records.size() + 1);
        response.records.push_back(createRespRecord(element, packet));
    }
    return elements->size();
}

bool RPCBrokerClient::isFullPage(const BaseReq& request, std::size_t elements) const {
    return elements > 0 && request.platformFunc->is_multi && paging.canPage(*request.platformFunc) &&
           static_cast<std::int64_t>(elements) >= leadingInt(request.content->get_value(paging.requestNumField));
}

RecordPtr RPCBrokerClient::createRecord(const PlatformFuncPtr& /*func*/, const bson::BSONElement& element) const {
    return boost::make_shared<TestRecord>(element.asObject());
}

RecordPtr RPCBrokerClient::createRespRecord(const bson::BSONElement& element, const PacketPtr& packet) const {
    return createRecord(packet->request->platformFunc, element);
}

bool RPCBrokerClient::newTrace(const PacketPtr& packet) {
    return trace(packet, paging.requestNumField, paging.positionField, "");
}

bool RPCBrokerClient::trace(const PacketPtr& packet, const std::string& countField, const std::string& positionField,
                            const std::string& answerField) {
    const PageRequest page{countField, positionField, answerField.empty() ? positionField : answerField,
                           paging.pageSize, "---> [%s][trace] disp_seq: %ld, req_num: %d, pos_str: %s"};
    return askNextPage(packet, page, [&packet] {
        boost::any wanted;
        packet->request->unityReq->get_val_by_name(wanted, "requestNum", "");
        return boost::any_cast<int>(wanted);
    });
}

bool RPCBrokerClient::askNextPage(const PacketPtr& packet, const PageRequest& page,
                                  const std::function<std::int64_t()>& wanted) {
    try {
        const BaseReq& call = *packet->request;
        const auto missing = wanted() - static_cast<std::int64_t>(packet->response->records.size());
        if (missing <= 0)
            return false;
        const std::string position = lastPosition(*packet, page.answerField);
        if (position.empty())
            return false;

        const auto count = std::min(missing, page.pageSize);
        call.content->set_value(page.positionField, position);
        call.content->set_value(page.countField, std::to_string(count));
        BROKER_LOG(Info, page.logLine, name, call.seq, count, position);
        request(packet);
        return true;
    } catch (...) {
        failTrace(*packet);
        return false;
    }
}

std::string RPCBrokerClient::lastPosition(const Packet& packet, const std::string& answerField) {
    // Only a page with records asks for the next, so the last record is this page's.
    FieldValue position;
    packet.response->records.back()->get_value(position, packet.request->platformFunc->get_resp_field(answerField));
    return position.toText();
}

void RPCBrokerClient::failTrace(const Packet& packet) const {
    BROKER_LOG(Error, "---> [%s] custom trace failed, disp_seq: %ld, err_msg: %s", name, packet.request->seq,
               currentReason());
    packet.response->setOwnError(currentError(ERR_UNEXPECTED, "custom trace failed, %s"));
}

void RPCBrokerClient::onNotification(std::string method, bson::BSONObj message) {
    if (method != PUSH_METHOD)
        return;
    try {
        BROKER_LOG(Debug, "---> [%s] [recv-msg] msg: %s", name, logText(message));
        const BaseMsgPtr push = createMsg();
        if (!push)
            throw std::logic_error("client has no message type");
        push->decode(message);
        // Without a record, the host would get a report of nothing.
        if (push->records.empty()) {
            BROKER_LOG(Warn, "---> [%s] push dropped, func_id: %d, account: %s, it holds no record that can be read",
                       name, push->funcNo, push->account);
            return;
        }
        pushSignal(push);
    } catch (...) {
        BROKER_LOG(Error, "---> [%s] push dropped, %s", name, currentReason());
    }
}

} // namespace broker
