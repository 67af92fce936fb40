#pragma once

#include "bson/BSONObj.h"

namespace bson {

/// Finds many fields of one document for the price of one walk through it. The document's buffer has to outlive it;
/// any thread may read it.
class FieldIndex {
public:
    explicit FieldIndex(const BSONObj& document);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    /// As BSONObj::getField.
    BSONElement getField(std::string_view name) const;

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t nameSize;
    };

    const Entry* find(std::string_view name) const;

    std::string_view bytes_;
    std::vector<Entry> entries_;
};

} // namespace bson
