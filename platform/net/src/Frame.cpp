#include "net/Frame.h"

#include <stdexcept>

#include "Envelope.h"
#include "bson/BSONObjBuilder.h"

namespace net {
namespace {

// The envelope's fields, found in one pass over the frame.
enum Field : std::size_t { TYPE_FIELD, SEQ_FIELD, FUNC_FIELD, PARAM_FIELD, RESULT_FIELD, ERROR_FIELD, FIELD_COUNT };
constexpr std::string_view FIELD_NAMES[FIELD_COUNT] = {"type", "seq", "func", "param", "result", "error"};

const bson::BSONElement& required(const bson::BSONElement* fields, Field field) {
    if (fields[field].missing())
        throw std::invalid_argument("frame lacks " + std::string(FIELD_NAMES[field]));
    return fields[field];
}

} // namespace

Frame Frame::call(std::int64_t seq, std::string func, bson::BSONObj param) {
    return {Type::Call, seq, std::move(func), std::move(param), {}};
}

Frame Frame::answer(std::int64_t seq, bson::BSONObj result, bson::BSONObj error) {
    return {Type::Answer, seq, {}, std::move(result), std::move(error)};
}

Frame Frame::notification(std::string func, bson::BSONObj param) {
    return {Type::Notification, 0, std::move(func), std::move(param), {}};
}

// A frame with more than one fault is refused for the one that is checked first: the type, then the embedded
// documents from the last to the first, then func, then seq.
Frame Frame::decode(const bson::BSONObj& document) {
    bson::BSONElement fields[FIELD_COUNT];
    document.getFields(FIELD_COUNT, FIELD_NAMES, fields);
    const auto type = required(fields, TYPE_FIELD).asString();
    const auto embedded = [&](Field field) { return document.getObject(FIELD_NAMES[field], fields[field]); };
    const auto func = [&] { return std::string(required(fields, FUNC_FIELD).asString()); };
    const auto seq = [&] { return required(fields, SEQ_FIELD).asInt64(); };
    if (type == CALL) {
        auto param = embedded(PARAM_FIELD);
        auto name = func();
        return call(seq(), std::move(name), std::move(param));
    }
    if (type == ANSWER) {
        auto error = embedded(ERROR_FIELD);
        auto result = embedded(RESULT_FIELD);
        return answer(seq(), std::move(result), std::move(error));
    }
    if (type == NOTIFICATION) {
        auto param = embedded(PARAM_FIELD);
        return notification(func(), std::move(param));
    }
    throw std::invalid_argument("frame of unknown type");
}

bson::BSONObj Frame::encode() const {
    bson::BSONObjBuilder builder(bson::BSONObj::MAX_SIZE);
    switch (type) {
        case Type::Call:
            builder.append("type", CALL).append("seq", seq).append("func", func).append("param", body);
            break;
        case Type::Answer:
            builder.append("type", ANSWER).append("seq", seq).append("result", body).append("error", error);
            break;
        case Type::Notification: builder.append("type", NOTIFICATION).append("func", func).append("param", body); break;
    }
    return builder.obj();
}

} // namespace net
