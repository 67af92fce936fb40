#pragma once

#include <vector>

#include "bson/BSONObj.h"

namespace broker {

/// Finds many fields of one document for the price of one walk through it. The document's buffer has to outlive it.
/// A value of whoever reads the document; any thread may read it.
class FieldIndex {
public:
    explicit FieldIndex(const bson::BSONObj& document) : fields_(document.elements()) {}

    bool has(std::string_view name) const { return find(name) != nullptr; }
    /// As BSONObj::getField.
    bson::BSONElement getField(std::string_view name) const;

private:
    const bson::BSONElement* find(std::string_view name) const;

    std::vector<bson::BSONElement> fields_;
};

} // namespace broker
