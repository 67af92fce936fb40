#pragma once

#include <optional>

#include "Common/Errors.h"
#include "Protocol/FuncMatchUnit.h"
#include "Protocol/platform_func.h"
#include "Record.h"
#include "ReqContent.h"
#include "Session.h"
#include "UnityPacket.h"

namespace broker {

class Distributor;

/// The request of one counter call. Owned by its packet, and used by whichever thread has that packet.
class BaseReq {
public:
    BaseReq(boost::shared_ptr<IReqContent> content, std::int64_t seq, net::NetConnectionPtr connection,
            SessionPtr session, std::string funcName);
    virtual ~BaseReq() = default;

    /// The body of the agent's "request" call.
    virtual bson::BSONObj encode() const;
    virtual void encode_header(bson::BSONObjBuilder& builder) const;
    /// For log lines.
    virtual std::string to_string(HiddenFields hidden = HiddenFields::LeftOut) const;

    boost::shared_ptr<IReqContent> content;
    const std::int64_t seq;
    const net::NetConnectionPtr connection;
    const SessionPtr session;
    const std::string funcName;
    PlatformFuncPtr platformFunc; ///< empty when no counter function serves the request
    UnityReqPtr unityReq;
    const FuncMatchUnit* funcMatch = nullptr;

private:
    char exchange_type() const;
};

using BaseReqPtr = boost::shared_ptr<BaseReq>;

/// The answer to one counter call. Owned by its packet, and used by whichever thread has that packet.
class BaseResp {
public:
    virtual ~BaseResp() = default;

    /// A failure that the counter or the agent put into words, in the counter's character set.
    void setCounterError(int code, std::string text);
    /// A failure of the module itself, with a text that is UTF-8 already.
    void setOwnError(ErrorPair error);
    /// Makes `errorText` what the host is to get.
    void convertErrorText();
    /// Whether the module itself failed, so that the code says nothing of what the counter did.
    bool isOwnError() const { return ownError_; }

    int errorCode = 0;
    std::string errorText;
    bool refused = false; ///< the counter refused, but the counter layer answers the host with success
    Records records;

private:
    bool textIsFromCounter_ = true;
    bool ownError_ = false;
};

/// How far one call of a group has come. Only its distributor reads and writes it, under its own lock.
enum class CallState {
    Waiting, ///< not sent yet
    Sent,    ///< with a client, which owes its answer
    AnswerIn,
};

/// Whether the host is answered for a call: a call that the module makes by itself is answered to nobody, not even
/// with its failure.
enum class HostAnswer { Owed, None };

/// One counter call of one host request. It passes from the host's thread to a client's service and on to the
/// broker's, and one of them has it at a time.
struct Packet {
    explicit Packet(SessionPtr session = {}, HostAnswer hostAnswer = HostAnswer::Owed)
        : hostAnswer(hostAnswer), session(std::move(session)) {}

    bool answersHost() const { return hostAnswer == HostAnswer::Owed; }
    /// True for the one caller that is to answer the host for the request, the packet's group or the packet alone;
    /// a request may meet its end more than once, as when a failure follows its answer. Never true for a packet that
    /// answers nobody.
    bool claimAnswer();

    const HostAnswer hostAnswer;
    BaseReqPtr request;
    boost::shared_ptr<BaseResp> response;
    bool secondary = false;
    int order = 0;
    boost::shared_ptr<Distributor> distributor; ///< empty outside a group
    SessionPtr session;
    /// Today (YYYYMMDD) as the conversion of its answer or push first asked, so that its records have one date.
    std::optional<int> answerDate;

private:
    friend class Distributor;

    CallState state_ = CallState::Waiting; ///< in a group
    bool answered_ = false;                ///< alone; written by the thread that has the packet
};

/// A message that the counter pushed. Decoded on a client's service, then handed over to the broker's.
/// Its session is the one it is being delivered to.
class BaseMsg : public Packet {
public:
    BaseMsg() : Packet({}, HostAnswer::None) {}
    virtual ~BaseMsg() = default;

    /// Throws when "func_id" or "account" cannot be read. Skips a record that cannot, with a WARN line, as no one waits
    /// for a push to ask again.
    virtual void decode(const bson::BSONObj& document);
    virtual RecordPtr create_record(int funcNo, const bson::BSONElement& element) const = 0;

    int funcNo = 0;
    std::string account;
    Records records;
};

using BaseMsgPtr = boost::shared_ptr<BaseMsg>;

/// The elements of an agent document's "records": none when that is missing or null, and nothing at all when it is no
/// list.
std::optional<std::vector<bson::BSONElement>> recordElements(const bson::BSONObj& document);
/// Whether an element of "records" can be a record: a document, neither a list nor a single value.
bool isRecord(const bson::BSONElement& element);

} // namespace broker
