#include "support/Documents.h"

#include <algorithm>

#include "bson/Json.h"
#include "utils/Encoding.h"

void bson::PrintTo(const BSONObj& document, std::ostream* out) {
    *out << document.toString();
}

namespace test {
namespace {

using bson::BSONType;

void appendInGbk(bson::BSONObjBuilder& out, const std::vector<bson::BSONElement>& fields) {
    for (const auto& field : fields) {
        const auto items = field.isDocument() ? field.elements() : std::vector<bson::BSONElement>();
        switch (field.type()) {
            case BSONType::String: out.append(field.name(), utils::utf82gbk(std::string(field.asString()))); break;
            case BSONType::Double: out.append(field.name(), field.asDouble()); break;
            case BSONType::Bool: out.append(field.name(), field.asBool()); break;
            case BSONType::Int64: out.append(field.name(), field.asInt64()); break;
            case BSONType::Object: out.append(field.name(), inGbk(field.asObject())); break;
            case BSONType::Array:
                out.appendArray(field.name(), items.size(),
                                [&](auto& item, std::size_t index) { appendInGbk(item, items[index].elements()); });
                break;
            default: out.append(field.name(), field.asInt32());
        }
    }
}

/// The first field of `wanted` that `actual` does not have as it is there; empty when there is none.
std::string firstDifference(const bson::BSONObj& actual, const bson::BSONObj& wanted) {
    for (const auto& field : wanted.elements()) {
        const auto found = actual.getField(field.name());
        const bool sameShape = found.type() == field.type() &&
                               (field.type() != BSONType::Array || found.elements().size() == field.elements().size());
        if (!sameShape || (!field.isDocument() && found.toString() != field.toString()))
            return field.toString();
        if (field.isDocument())
            if (auto inner = firstDifference(found.asObject(), field.asObject()); !inner.empty())
                return inner;
    }
    return {};
}

MATCHER_P(IsDocument, wanted, "is " + wanted.toString()) {
    return arg.bytes() == wanted.bytes();
}

MATCHER_P(HasFields, wanted, "has " + wanted.toString()) {
    const std::string difference = firstDifference(arg, wanted);
    if (!difference.empty())
        *result_listener << "which lacks " << difference;
    return difference.empty();
}

} // namespace

bson::BSONObj doc(std::string json) {
    std::replace(json.begin(), json.end(), '\'', '"');
    return bson::fromJson(json);
}

bson::BSONObj inGbk(const bson::BSONObj& document) {
    bson::BSONObjBuilder out;
    appendInGbk(out, document.elements());
    return out.obj();
}

testing::Matcher<bson::BSONObj> Is(const std::string& json) {
    return IsDocument(doc(json));
}

testing::Matcher<bson::BSONObj> Has(const std::string& json) {
    return HasFields(doc(json));
}

std::string textAt(const bson::BSONObj& document, const std::string& path) {
    return std::string(document.getFieldDotted(path).asString());
}

} // namespace test
