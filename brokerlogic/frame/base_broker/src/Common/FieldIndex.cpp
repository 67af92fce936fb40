#include "Common/FieldIndex.h"

namespace broker {

const bson::BSONElement* FieldIndex::find(std::string_view name) const {
    for (const bson::BSONElement& field : fields_)
        if (field.name() == name)
            return &field;
    return nullptr;
}

bson::BSONElement FieldIndex::getField(std::string_view name) const {
    const bson::BSONElement* field = find(name);
    return field ? *field : bson::BSONElement();
}

} // namespace broker
