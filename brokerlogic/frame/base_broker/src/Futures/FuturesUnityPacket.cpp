#include "Futures/FuturesUnityPacket.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include "Common/Constants.h"
#include "Common/Errors.h"
#include "Common/Log.h"
#include "Common/Text.h"

namespace broker::futures {

void FuturesUnityReq::get_val(HostValue& out, const bson::BSONElement& given, const uni_field& field,
                              const std::string& key, std::optional<Failure>& failure) const {
    std::optional<std::string> skipped;
    read_given(out, given, field, key, CharacterForm::Code, skipped, failure);
    if (failure) {
        failure = Failure::text(formatText("get value error, field [%s], %s", field.name, failure->reason));
        return out.clear();
    }
    if (skipped)
        BROKER_LOG_IF(logs_debug(), Debug, "%s", *skipped);
    if (!out.empty())
        return;
    if (field.default_value.empty() && field.required)
        failure = Failure::text(required_but_absent(field));
    out.setDefault(field.default_value);
}

void FuturesUnityRecord::append_char(bson::BSONObjBuilder& builder, const std::string& name, char value) const {
    builder.append(name, std::int32_t{static_cast<signed char>(value)});
}

bson::BSONObj FuturesUnityResp::to_bson() const {
    bson::BSONObjBuilder builder;
    builder.append("success", error_no == 0);
    if (error_no != 0)
        return builder.append("ErrorID", error_no).append("ErrorMsg", error_info).obj();

    const std::size_t count = record_count();
    builder.append("records_num", static_cast<int>(count));
    if (func->is_list)
        append_all_records(builder, "content");
    else if (count != 0)
        builder.append(func->name == FUNC_LOGIN ? "response" : "content", first_record());
    return builder.obj();
}

UnityRecordPtr FuturesUnityResp::create_record() const {
    return boost::make_shared<FuturesUnityRecord>();
}

bson::BSONObj FuturesUnityMsg::document_of(const unity_record& record) const {
    bson::BSONObjBuilder builder;
    builder.append("success", true).append("push_type", boost::lexical_cast<int>(func->name));
    record.append_fields(builder);
    return builder.obj();
}

bson::BSONObj FuturesUnityMsg::to_bson() const {
    return records.empty() ? document_of(FuturesUnityRecord()) : document_of(*records.front());
}

std::vector<bson::BSONObj> FuturesUnityMsg::to_documents() const {
    std::vector<bson::BSONObj> documents{to_bson()};
    for (std::size_t index = 1; index < records.size(); ++index)
        documents.push_back(document_of(*records[index]));
    return documents;
}

UnityRecordPtr FuturesUnityMsg::create_record() const {
    return boost::make_shared<FuturesUnityRecord>();
}

} // namespace broker::futures
