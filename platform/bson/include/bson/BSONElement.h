#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bson {

class BSONObj;
class Buffer;

/// BSON's own type numbers. An element may also carry a number that has no name here.
enum class BSONType : std::uint8_t {
    Missing = 0,
    Double = 1,
    String = 2,
    Object = 3,
    Array = 4,
    Bool = 8,
    Null = 10,
    Int32 = 16,
    Int64 = 18,
};

/// A view of one field of a document, valid while the buffer of that document lives. Any thread may read it.
/// The typed readers throw std::invalid_argument for a field of another type.
class BSONElement {
public:
    bool missing() const { return type_ == BSONType::Missing; }
    BSONType type() const { return type_; }
    std::string_view name() const { return name_; }
    bool isDocument() const { return type_ == BSONType::Object || type_ == BSONType::Array; }

    std::int32_t asInt32() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    bool asBool() const;
    std::string_view asString() const;
    /// The embedded document or array. It shares the buffer of the document that it is in, so that reading it costs
    /// no copy.
    BSONObj asObject() const;
    /// The fields of the embedded document or array.
    std::vector<BSONElement> elements() const;

    /// "name: value", for logs.
    std::string toString() const;

private:
    friend struct Internals;

    void expect(bool rightType, const char* what) const;

    BSONType type_ = BSONType::Missing;
    std::string_view name_;
    std::string_view bytes_;
    const Buffer* owner_ = nullptr;
    // Of one type at a time, so that an element costs no more for knowing its buffer.
    union {
        std::int64_t integer_ = 0;
        double real_;
    };
};

} // namespace bson
