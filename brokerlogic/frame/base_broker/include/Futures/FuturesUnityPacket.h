#pragma once

#include "UnityPacket.h"

// The futures forms of the unity objects.
namespace broker::futures {

/// Reads characters as their codes, and reports every failure as a std::string. Shared by the request's packets; it
/// never changes, so any thread may read it.
class FuturesUnityReq : public unity_req {
public:
    using unity_req::get_val;
    using unity_req::unity_req;

    void get_val(HostValue& out, const bson::BSONElement& given, const uni_field& field, const std::string& key,
                 std::optional<Failure>& failure) const override;
};

/// Writes characters as their codes. Owned by its answer or push message, and used by one thread at a time.
class FuturesUnityRecord : public unity_record {
public:
    void append_char(bson::BSONObjBuilder& builder, const std::string& name, char value) const override;
};

/// Carries its records as its function wants them. Made by the broker, and used by one thread at a time.
class FuturesUnityResp : public unity_resp {
public:
    /// An error answer needs no definition.
    explicit FuturesUnityResp(const uni_func* func) : func(func) {}

    bson::BSONObj to_bson() const override;
    UnityRecordPtr create_record() const override;

    const uni_func* const func;
};

/// Its document has room for one record: `to_bson` writes the first, `to_documents` each. Made by the broker, and used
/// by one thread at a time.
class FuturesUnityMsg : public unity_msg {
public:
    using unity_msg::unity_msg;

    bson::BSONObj to_bson() const override;
    std::vector<bson::BSONObj> to_documents() const override;
    UnityRecordPtr create_record() const override;

private:
    bson::BSONObj document_of(const unity_record& record) const;
};

} // namespace broker::futures
