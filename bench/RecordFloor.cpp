/*
 * Turns a page of counter records into the host's answer in one walk, without looking up a field
 * by name for each record. The constructor learns the layout from one sample pair: where each
 * source field stands and which rule makes each host field. `convert` then picks values by
 * position and `write` applies the rules. Later records must therefore have their fields in the
 * sample's order.
 */
#include "RecordFloor.h"

#include <map>

#include "Measure.h"

namespace bench {
namespace {

/// The host's form of the counter codes that the sample records hold.
std::string_view translated(std::string_view code) {
    // One table serves all coded fields. A code is translated once and not again: "7" gives "1",
    // although "1" by itself gives "0". Unlisted codes pass unchanged.
    constexpr std::pair<std::string_view, std::string_view> CODES[] = {
        {"F3", "SHFE"}, {"F0", "2"}, {"7", "1"}, {"1", "0"}, {"2", "1"}};
    for (const auto& [counter, host] : CODES)
        if (code == counter)
            return host;
    return code;
}

} // namespace

RecordFloor::RecordFloor(const bson::BSONObj& counterRecord, bson::BSONObj hostRecord)
    : hostRecord_(std::move(hostRecord)) {
    // Several host fields may draw on one source: entrust_no gives OrderRef and OrderSysID as text
    // and RequestID as a number.
    const std::map<std::string_view, std::pair<Rule, std::string_view>> rules = {
        {"InvestorID", {Rule::Text, "futures_account"}},
        {"InstrumentID", {Rule::Text, "futu_code"}},
        {"UserID", {Rule::Text, "fund_account"}},
        {"OrderRef", {Rule::Digits, "entrust_no"}},
        {"OrderSysID", {Rule::Digits, "entrust_no"}},
        {"RequestID", {Rule::Integer, "entrust_no"}},
        {"InsertTime", {Rule::Digits, "entrust_time"}},
        {"LimitPrice", {Rule::Decimal, "futu_entrust_price"}},
        {"VolumeTotalOriginal", {Rule::Whole, "entrust_amount"}},
        {"VolumeTraded", {Rule::Whole, "business_amount"}},
        {"VolumeTotal", {Rule::Remainder, "entrust_amount"}},
        {"OrderPriceType", {Rule::Code, "entrust_prop"}},
        {"Direction", {Rule::Code, "entrust_bs"}},
        {"OrderStatus", {Rule::Code, "entrust_status"}},
        {"CombOffsetFlag", {Rule::Name, "futures_direction"}},
        {"ExchangeID", {Rule::Name, "futu_exch_type"}},
    };
    std::map<std::string_view, std::size_t> positions;
    for (const auto& element : counterRecord.elements())
        positions.emplace(element.name(), positions.size());
    // A repeated name would not be added again, and the count would come out short.
    require(positions.size() == COUNTER_FIELDS, "the counter's record has all its fields");
    traded_ = positions.at("business_amount");

    for (bson_iter_t iter = plain::walk(hostRecord_.bytes()); bson_iter_next(&iter);) {
        // A shallow copy whose text points into hostRecord_, which is kept for that. Without a
        // rule below, the field stays this constant in every record.
        Field field{bson_iter_key(&iter), Rule::Constant, 0, *bson_iter_value(&iter)};
        if (const auto found = rules.find(field.name); found != rules.end()) {
            field.rule = found->second.first;
            field.source = positions.at(found->second.second);
            // Marks the source for copying in `convert`; the rest are stepped over.
            wanted_[field.source] = true;
        }
        fields_.push_back(field);
    }
    require(fields_.size() == HOST_FIELDS, "the host's record has all its fields");
}

plain::Document RecordFloor::convert(std::string_view page, int count) const {
    plain::Document out = plain::newDocument();
    BSON_APPEND_BOOL(out.get(), "success", true);
    plain::append(out.get(), "records_num", count);
    bson_t content;
    BSON_APPEND_ARRAY_BEGIN(out.get(), "content", &content);

    bson_iter_t top = plain::walk(page), records, record;
    require(bson_iter_find(&top, "records") && bson_iter_recurse(&top, &records), "the page has records");
    Values values{};
    for (std::uint32_t index = 0; bson_iter_next(&records) && bson_iter_recurse(&records, &record); ++index) {
        // The position is tested before the iterator moves. Copied values are views into `page`,
        // overwritten by the next record.
        for (std::size_t at = 0; at < COUNTER_FIELDS && bson_iter_next(&record); ++at)
            if (wanted_[at])
                values[at] = *bson_iter_value(&record);
        bson_t item;
        plain::beginItem(&content, index, &item);
        for (const Field& field : fields_)
            write(&item, field, values);
        bson_append_document_end(&content, &item);
    }
    bson_append_array_end(out.get(), &content);
    return out;
}

void RecordFloor::write(bson_t* out, const Field& field, const Values& values) const {
    const bson_value_t& source = values[field.source];
    const auto put = [&](auto value) { plain::append(out, field.name, value); };
    switch (field.rule) {
        case Rule::Text: return put(plain::textOf(source));
        case Rule::Integer: return put(source.value.v_int32);
        case Rule::Decimal: return put(source.value.v_double);
        case Rule::Digits: return put(plain::Digits(source.value.v_int32));
        case Rule::Whole: return put(static_cast<int>(source.value.v_double));
        // An order of 10 with 4 traded leaves 6. The traded amount is copied only because
        // VolumeTraded marks it as wanted.
        case Rule::Remainder: return put(static_cast<int>(source.value.v_double - values[traded_].value.v_double));
        // Sent as the number of the first character: "F0" becomes "2" and is written as 50. The
        // text must not be empty.
        case Rule::Code: return put(int{translated(plain::textOf(source)).front()});
        case Rule::Name: return put(translated(plain::textOf(source)));
        case Rule::Constant:
            bson_append_value(out, field.name.data(), static_cast<int>(field.name.size()), &field.constant);
    }
}

} // namespace bench
