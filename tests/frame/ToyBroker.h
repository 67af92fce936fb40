#pragma once

#include <boost/make_shared.hpp>

#include "BaseBroker.h"
#include "ClientDispatcher.h"
#include "ClientManager.h"
#include "Common/BsonValue.h"
#include "FinalBroker.h"
#include "RPCBroker/RPCBrokerClient.h"
#include "Simulator.h"

// A made-up counter: every function takes "pos" and "count", the last step also "step", and answers records of "text"
// and "pos".
namespace toy {

using namespace broker;

inline const uni_field REQUEST[] = {{"requestNum", "", UNI_INT, false}};
inline const uni_field ANSWER[] = {{"Text", "", UNI_STRING, false},
                                   {"Note", "", UNI_STRING, false, std::string("未知")}};
inline const uni_func FUNCS[] = {{"login", REQUEST, ANSWER, false},
                                 {"list", REQUEST, ANSWER, true},
                                 {"steps", REQUEST, ANSWER, true},
                                 {"local", REQUEST, ANSWER, true},
                                 {"news", {}, ANSWER, false}};
inline const FieldMatchUnit SENT[] = {{"pos"}, {"count"}, {"step"}};
inline const FieldMatchUnit READ[] = {{"Text", "text"}, {"Note"}};
enum { LOGIN = 1, LIST, STEP_A, STEP_B, STEP_C, NEWS };
inline const FuncMatchUnit MATCHES[] = {
    {"login", int{LOGIN}, SENT, READ},
    {"list", int{LIST}, SENT, READ},
    {"steps", int{STEP_A}, SENT, READ},
    {"steps", int{STEP_B}, SENT, READ, SECONDARY, 1},
    {"steps", int{STEP_C}, SENT, READ, SECONDARY, 2},
    {"news", int{NEWS}, {}, READ},
};

struct Field : platform_field {
    explicit Field(const char* name, const char* type = "C9", bool required = false)
        : platform_field(name, "", type, required, {}) {}
    bool is_decimal() const override { return type.find('.') != std::string::npos; }
};

struct Protocol : platform_protocol {
    void init_trace_info() override {
        trace_info_ = {"pos", "count", 2};
        for (int number = LOGIN; number <= NEWS; ++number) {
            const auto func = boost::make_shared<platform_func>();
            func->func_no = number;
            func->is_multi = number == LIST;
            func->req_fields = {boost::make_shared<Field>("pos"), boost::make_shared<Field>("count")};
            if (number == STEP_C)
                func->req_fields.push_back(boost::make_shared<Field>("step"));
            func->resp_fields = {boost::make_shared<Field>("text"), boost::make_shared<Field>("pos")};
            add_func(func);
        }
    }
};

struct Converter : ProtocolConverter {
    boost::shared_ptr<UniformProtocol> create_uniform_protocol() const override {
        return boost::make_shared<UniformProtocol>(FUNCS, std::size(FUNCS));
    }
    boost::shared_ptr<platform_protocol> create_protocol() const override { return boost::make_shared<Protocol>(); }
    boost::shared_ptr<FuncMatcher> create_func_matcher() const override {
        return boost::make_shared<FuncMatcher>(MATCHES);
    }
    void post_fill_unity_field(FieldValue&, const uni_func&, const PlatformFuncPtr&, const uni_field&, const RecordPtr&,
                               const UnityRecordPtr&) const override {}
};

struct Record : BsonRecord {
    using BsonRecord::BsonRecord;
    void get_value(FieldValue& out, const PlatformFieldPtr& field) const override {
        out = getBsonStringValue(document_, field->name);
    }
};

struct Message : BaseMsg {
    RecordPtr create_record(int, const bson::BSONElement& element) const override {
        return boost::make_shared<Record>(element.asObject());
    }
};

/// Short, so that a test sees a lost agent come back at once.
inline const boost::posix_time::time_duration RECONNECT_DELAY = boost::posix_time::milliseconds(100);

struct Client : RPCBrokerClient {
    using RPCBrokerClient::RPCBrokerClient;
    RecordPtr createRecord(const PlatformFuncPtr&, const bson::BSONElement& element) const override {
        return boost::make_shared<Record>(element.asObject());
    }
    BaseMsgPtr createMsg() const override { return boost::make_shared<Message>(); }
};

/// Cannot be sent when the host's request has "unsendable", as when the host's RPC library throws its error document.
struct Req : BaseReq {
    using BaseReq::BaseReq;
    bson::BSONObj encode() const override {
        if (!unityReq->params.getField("unsendable").missing())
            throw bson::BSONObj();
        return BaseReq::encode();
    }
};

struct NamedSession : Session {
    NamedSession() : Session(0) {}
    void init(const bson::BSONObj& params) override { setUserName(getBsonStringValue(params, "userName")); }
};

/// Answers with as many records as "requestNum" asks for, and fails for a negative number.
struct Simulator : broker::Simulator {
    void simulate(const UnityRespPtr& answer, const PacketPtr& packet) override {
        const bson::BSONObj& params = packet->request->unityReq->params;
        if (params.getField("requestNum").missing())
            return;
        int count = 0;
        if (getBsonInt(count, params, "requestNum") < 0)
            throw std::runtime_error("no data");
        for (int record = 0; record < count; ++record) {
            answer->records.push_back(answer->create_record());
            answer->records.back()->values.set("Text", std::to_string(record));
        }
    }
};

/// Merges its groups, and cannot deliver to the user "deaf". Owned by the test's host; its network thread and the
/// test's thread call it.
struct Broker : BaseBroker {
    Broker(const BrokerKey& key, bool pooled) : BaseBroker(key), pooled(pooled) {}
    ~Broker() override {
        if (onDestroyed)
            onDestroyed();
    }

    BaseClientPtr createClient(const std::string& name) override {
        return boost::make_shared<Client>(name, RECONNECT_DELAY);
    }
    boost::shared_ptr<ProtocolConverter> createConverter() override { return boost::make_shared<Converter>(); }
    SessionPtr createSession() override { return boost::make_shared<NamedSession>(); }
    boost::shared_ptr<broker::Simulator> createSimulator() override { return boost::make_shared<Simulator>(); }
    DistributorPtr createDistributor(const std::string& func) override {
        return boost::make_shared<Distributor>(func, true);
    }
    BaseReqPtr createReq(std::int64_t seq, const net::NetConnectionPtr& link, const SessionPtr& session,
                         const std::string& func) override {
        return boost::make_shared<Req>(boost::make_shared<CommonReqContent>(), seq, link, session, func);
    }
    boost::shared_ptr<ClientDispatcher> createDispatcher() override {
        return pooled ? BaseBroker::createDispatcher() : boost::make_shared<ClientDispatcherB>(this);
    }
    boost::shared_ptr<ClientManager> createClientManager() override {
        return pooled ? BaseBroker::createClientManager() : boost::make_shared<ClientManagerB>(this);
    }
    void sendPush(const bson::BSONObj& document, const SessionPtr& session) override {
        if (beforePush)
            beforePush();
        if (session->getUserName() == "deaf")
            throw std::runtime_error("cannot deliver");
        BaseBroker::sendPush(document, session);
    }

    const bool pooled;
    /// Set before the first push, and run on the broker's service.
    std::function<void()> beforePush;
    /// Runs as this layer goes, before the frame's.
    std::function<void()> onDestroyed;
};

} // namespace toy
