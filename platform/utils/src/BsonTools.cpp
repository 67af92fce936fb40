#include "utils/BsonTools.h"

namespace utils {

const bson::BSONObj& bsonNull() {
    static const bson::BSONObj empty;
    return empty;
}

std::string bsonFullToString(const bson::BSONObj& document) {
    return document.toString();
}

void get_be_vec(std::vector<std::string>& out, const bson::BSONObj& document, const std::string& name) {
    out.clear();
    const bson::BSONElement field = document.getField(name);
    for (const auto& item : field.type() == bson::BSONType::Array ? field.elements() : std::vector{field})
        if (item.type() == bson::BSONType::String && !item.asString().empty())
            out.emplace_back(item.asString());
}

} // namespace utils
