#pragma once

#include "PlainBson.h"
#include "bson/BSONObj.h"

namespace bench {

/// The least a "queryOrder" answer can cost: one walk through each counter record, then the host's fields. Every
/// look-up by name is done beforehand. Owned and called by one thread.
class RecordFloor {
public:
    static constexpr std::size_t COUNTER_FIELDS = 42;
    static constexpr std::size_t HOST_FIELDS = 55;

    /// The two samples give the order of the fields, and the values of those that no counter field feeds.
    RecordFloor(const bson::BSONObj& counterRecord, bson::BSONObj hostRecord);

    plain::Document convert(std::string_view page, int count) const;

private:
    enum class Rule { Constant, Text, Integer, Decimal, Digits, Whole, Remainder, Code, Name };

    struct Field {
        std::string_view name;
        Rule rule;
        std::size_t source;
        bson_value_t constant;
    };

    using Values = bson_value_t[COUNTER_FIELDS];

    void write(bson_t* out, const Field& field, const Values& values) const;

    const bson::BSONObj hostRecord_; ///< holds the bytes of the names and constants
    std::vector<Field> fields_;
    bool wanted_[COUNTER_FIELDS] = {};
    std::size_t traded_ = 0;
};

} // namespace bench
