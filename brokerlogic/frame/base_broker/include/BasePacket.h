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
    std::size_t recordsOfLastPage = 0;

private:
    bool textIsFromCounter_ = true;
    bool ownError_ = false;
};

/// How far one counter call has come. A call in a group goes through all three; a call alone only waits until the host
/// has had its answer.
enum class CallState {
    Waiting,  ///< not sent yet
    Sent,     ///< with a client, which owes its answer
    Answered, ///< in a group, its answer is in; alone, the host has had its answer
};

/// One counter call of one host request. It passes from the host's thread to a client's service and on to the
/// broker's, and one of them has it at a time. The state of a call in a group is its distributor's: only the
/// distributor reads and writes it, under its own lock, whichever thread asks.
struct Packet {
    explicit Packet(SessionPtr session = {}) : session(std::move(session)) {}

    BaseReqPtr request;
    boost::shared_ptr<BaseResp> response;
    CallState state = CallState::Waiting; ///< alone, written by the thread that has the packet
    bool secondary = false;
    int order = 0;
    boost::shared_ptr<Distributor> distributor; ///< empty outside a group
    SessionPtr session;
    /// Today (YYYYMMDD) as the conversion of its answer or push first asked, so that its records have one date.
    std::optional<int> answerDate;
};

/// A message that the counter pushed. Decoded on a client's service, then handed over to the broker's.
/// Its session is the one it is being delivered to.
class BaseMsg : public Packet {
public:
    virtual ~BaseMsg() = default;

    /// Throws when "func_id" or "account" cannot be read; skips a record that cannot.
    virtual void decode(const bson::BSONObj& document);
    virtual RecordPtr create_record(int funcNo, const bson::BSONElement& element) const = 0;

    int funcNo = 0;
    std::string account;
    Records records;
};

using BaseMsgPtr = boost::shared_ptr<BaseMsg>;

/// The elements of an agent document's "records"; none when that is missing or no array.
std::vector<bson::BSONElement> recordElements(const bson::BSONObj& document);

} // namespace broker
