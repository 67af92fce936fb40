#include "BasePacket.h"

#include "Common/BsonValue.h"
#include "Common/CounterText.h"
#include "Common/Errors.h"
#include "Common/Log.h"
#include "Distributor.h"

namespace broker {
namespace {

constexpr char FUNC_TYPE_WITH_EXCHANGE = '1';
constexpr char NO_EXCHANGE_TYPE = '0';
// More than the fields before "param" take, with a function's and a user's name of usual length.
constexpr std::size_t HEADER_ROOM = 192;

int codeOf(char character) {
    return static_cast<signed char>(character);
}

} // namespace

BaseReq::BaseReq(boost::shared_ptr<IReqContent> content, std::int64_t seq, net::NetConnectionPtr connection,
                 SessionPtr session, std::string funcName)
    : content(std::move(content)),
      seq(seq),
      connection(std::move(connection)),
      session(std::move(session)),
      funcName(std::move(funcName)) {}

bson::BSONObj BaseReq::encode() const {
    bson::BSONObjBuilder builder(bson::BSONObjBuilder::MAX_SIZE, HEADER_ROOM + content->size_hint());
    encode_header(builder);
    content->encode(builder);
    return builder.obj();
}

void BaseReq::encode_header(bson::BSONObjBuilder& builder) const {
    builder.append("func", funcName).append("client_tag", session->getUserName());
    builder.append("is_query", platformFunc->is_query).append("is_multi", platformFunc->is_multi);
    appendAny(builder, "func_no", platformFunc->func_no);
    builder.append("func_type", codeOf(unityReq->func->func_type));
    if (unityReq->func->func_type == FUNC_TYPE_WITH_EXCHANGE)
        builder.append("exch_type", codeOf(exchange_type()));
}

char BaseReq::exchange_type() const {
    std::optional<Failure> failure;
    const boost::any value = unityReq->find_val_by_name("exchangeType", "", failure);
    if (const auto* type = boost::any_cast<char>(&value))
        return *type;
    BROKER_LOG(Debug, "%s", failure ? failure->reason : std::string(boost::bad_any_cast().what()));
    return NO_EXCHANGE_TYPE;
}

std::string BaseReq::to_string(HiddenFields hidden) const {
    bson::BSONObjBuilder header;
    encode_header(header);
    return formatText("%s, param: [%s]", header.obj().toString(), content->to_string(hidden));
}

void BaseResp::setCounterError(int code, std::string text) {
    errorCode = code;
    errorText = std::move(text);
    textIsFromCounter_ = true;
    ownError_ = false;
}

void BaseResp::setOwnError(ErrorPair error) {
    errorCode = error.first;
    errorText = std::move(error.second);
    textIsFromCounter_ = false;
    ownError_ = true;
}

void BaseResp::convertErrorText() {
    if (std::exchange(textIsFromCounter_, false))
        errorText = fromCounterText(std::move(errorText));
}

void BaseMsg::decode(const bson::BSONObj& document) {
    getBsonInt(funcNo, document, "func_id");
    account = getBsonStringValue(document, "account");
    const auto elements = recordElements(document);
    if (!elements) {
        BROKER_LOG(Warn, "decode msg record error, func_id: %d, account: %s, records are no list: %s", funcNo, account,
                   logText(document.getField("records")));
        return;
    }
    for (const bson::BSONElement& element : *elements) {
        std::string why;
        if (!isRecord(element)) {
            why = "it is not a document";
        } else {
            try {
                records.push_back(create_record(funcNo, element));
                continue;
            } catch (...) {
                why = currentReason();
            }
        }
        // The element's name is its place in the list.
        BROKER_LOG(Warn, "decode msg record error, func_id: %d, account: %s, %s, record: %s", funcNo, account, why,
                   logText(element));
    }
}

bool Packet::claimAnswer() {
    if (!answersHost())
        return false;
    if (distributor)
        return distributor->clearPackets();
    return !std::exchange(answered_, true);
}

std::optional<std::vector<bson::BSONElement>> recordElements(const bson::BSONObj& document) {
    const auto records = document.getField("records");
    if (records.type() == bson::BSONType::Array)
        return records.elements();
    if (records.missing() || records.type() == bson::BSONType::Null)
        return std::vector<bson::BSONElement>();
    return std::nullopt;
}

bool isRecord(const bson::BSONElement& element) {
    return element.type() == bson::BSONType::Object;
}

} // namespace broker
