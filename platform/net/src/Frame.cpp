#include "net/Frame.h"

#include <stdexcept>

#include "Envelope.h"
#include "bson/BSONObjBuilder.h"

namespace net {
namespace {

bson::BSONElement required(const bson::BSONObj& document, const char* name) {
    const auto field = document.getField(name);
    if (field.missing())
        throw std::invalid_argument(std::string("frame lacks ") + name);
    return field;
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

Frame Frame::decode(const bson::BSONObj& document) {
    const auto type = required(document, "type").asString();
    const auto seq = [&] { return required(document, "seq").asInt64(); };
    const auto func = [&] { return std::string(required(document, "func").asString()); };
    if (type == CALL)
        return call(seq(), func(), document.getObject("param"));
    if (type == ANSWER)
        return answer(seq(), document.getObject("result"), document.getObject("error"));
    if (type == NOTIFICATION)
        return notification(func(), document.getObject("param"));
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
