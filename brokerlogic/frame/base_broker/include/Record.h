#pragma once

#include <vector>

#include "Common/FieldValue.h"
#include "Protocol/platform_field.h"
#include "bson/BSONObj.h"

namespace broker {

/// One record of a counter answer or push, owned by that answer or push and used by one thread at a time.
class IRecord {
public:
    virtual ~IRecord() = default;

    /// The record's value of a field, typed by the field's type code. Texts are as the counter sent them.
    virtual void get_value(FieldValue& out, const PlatformFieldPtr& field) const = 0;
    /// Lets a caller skip a field for which `get_value` would throw that it is not there.
    virtual bool lacks(const platform_field& /*field*/) const { return false; }
    /// As get_value for a field that the record has; false, leaving `out`, for one that it lacks.
    virtual bool get_present_value(FieldValue& out, const PlatformFieldPtr& field) const {
        if (lacks(*field))
            return false;
        get_value(out, field);
        return true;
    }
};

using RecordPtr = boost::shared_ptr<IRecord>;
using Records = std::vector<RecordPtr>;

/// A record that came as a document.
class BsonRecord : public IRecord {
public:
    explicit BsonRecord(bson::BSONObj document) : document_(std::move(document)) {}

protected:
    bson::BSONObj document_;
};

/// The record of a client that knows no counter: it has no value for any field.
class TestRecord : public BsonRecord {
public:
    using BsonRecord::BsonRecord;

    void get_value(FieldValue& /*out*/, const PlatformFieldPtr& /*field*/) const override {}
};

} // namespace broker
