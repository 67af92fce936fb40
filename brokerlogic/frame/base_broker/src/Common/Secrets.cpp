#include "Common/Secrets.h"

#include <algorithm>

namespace broker {
namespace {

using bson::BSONElement;

bool holdsSecret(const std::vector<BSONElement>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const BSONElement& field) {
        return isSecret(field.name()) || (field.isDocument() && holdsSecret(field.elements()));
    });
}

void appendFields(std::string& out, const std::vector<BSONElement>& fields, bool array);

// An array's items go without their names.
void appendField(std::string& out, const BSONElement& field, bool inArray) {
    const bool secret = isSecret(field.name());
    if (!secret && !field.isDocument()) {
        const std::string text = field.toString();
        out.append(text, inArray ? field.name().size() + 2 : 0);
        return;
    }
    // The name as it is: those of fields that hold a secret are the protocols' own, with nothing to escape.
    if (!inArray)
        out.append(field.name()).append(": ");
    if (secret)
        out.append("\"").append(MASK).append("\"");
    else
        appendFields(out, field.elements(), field.type() == bson::BSONType::Array);
}

// Laid out as the BSON library lays out a document or an array.
void appendFields(std::string& out, const std::vector<BSONElement>& fields, bool array) {
    out += array ? '[' : '{';
    for (const BSONElement& field : fields) {
        out += &field == fields.data() ? " " : ", ";
        appendField(out, field, array);
    }
    if (!fields.empty())
        out += ' ';
    out += array ? ']' : '}';
}

} // namespace

bool holdsSecret(const bson::BSONObj& document) {
    return holdsSecret(document.elements());
}

std::string maskedText(const bson::BSONObj& document) {
    std::string text;
    appendFields(text, document.elements(), false);
    return text;
}

std::string logText(const bson::BSONElement& field) {
    std::string text;
    appendField(text, field, false);
    return text;
}

} // namespace broker
