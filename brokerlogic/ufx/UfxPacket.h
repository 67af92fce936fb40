#pragma once

#include <memory>

#include "BasePacket.h"
#include "Common/FieldIndex.h"
#include "UfxSession.h"

// The UFX forms of a call's parts.
namespace broker::ufx {

/// Sends every field, the empty ones too, and an integer field as its rounded number. Owned by the requests that carry
/// it, and used by one thread at a time.
class UfxReqContent : public CommonReqContent {
public:
    void encode(bson::BSONObjBuilder& builder) const override;
};

/// A request with UFX content. Owned by its packet, and used by whichever thread has that packet.
class UfxReq : public BaseReq {
public:
    UfxReq(std::int64_t seq, net::NetConnectionPtr connection, SessionPtr session, std::string funcName);

    /// The session's login data as the call's conversion first reads it. The conversion reads it for several fields
    /// at once, so that taking it once is what each of those reads would see, with one lock in place of one a field.
    const UfxSession::LoginData& loginData() const;

private:
    mutable std::shared_ptr<const UfxSession::LoginData> loginData_;
};

/// Reads a value as a char, a text, an int or a double, by the field's type code. Owned by its answer or push, and used
/// by one thread at a time.
/// A record is read field by field while it is converted, through the thread's index, which serves the record that it
/// read last: kept by every record of a long answer, indexes would take more memory than the records.
class UfxRecord : public BsonRecord {
public:
    explicit UfxRecord(bson::BSONObj document);

    void get_value(FieldValue& out, const PlatformFieldPtr& field) const override;
    bool lacks(const platform_field& field) const override { return !index().has(field.name); }
    bool get_present_value(FieldValue& out, const PlatformFieldPtr& field) const override;
    /// The field as the counter sent it.
    bson::BSONElement field(std::string_view name) const { return index().getField(name); }

private:
    FieldIndex& index() const;

    const std::uint64_t id_; ///< unique in the process, so that no other record takes this one's index
};

/// A pushed message of UFX records. Decoded on a client's service, then handed over to the broker's.
class UfxMsg : public BaseMsg {
public:
    RecordPtr create_record(int funcNo, const bson::BSONElement& element) const override;
};

/// A record's value of the answer field of that name.
FieldValue answerValue(const IRecord& record, const platform_func& func, const std::string& name);

/// The counter's way of leaving a text out: empty, or a single blank.
inline bool isBlank(const std::string& text) {
    return text.empty() || text == " ";
}

} // namespace broker::ufx
