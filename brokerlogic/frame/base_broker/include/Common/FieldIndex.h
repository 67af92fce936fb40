#pragma once

#include <cstdint>
#include <vector>

#include "bson/BSONObj.h"

namespace broker {

/// Finds many fields of one document at a time, for the price of one walk through it. The records of one page share
/// their layout, and a reader asks for their fields in one order: the index learns from the first document where the
/// n-th name asked lies, and tries that place first in the documents that follow. Every place is checked by its
/// name, so a document of another layout is read right, only slower.
/// A value of the thread that reads the documents; the document being read has to outlive its reading.
class FieldIndex {
public:
    /// Starts on another document, keeping what was learned.
    void read(const bson::BSONObj& document);

    bool has(std::string_view name) { return !getField(name).missing(); }
    /// As BSONObj::getField.
    bson::BSONElement getField(std::string_view name);

private:
    static constexpr std::uint32_t ABSENT = UINT32_MAX;
    /// Bounds what is learned of a reader that asks for ever more names.
    static constexpr std::size_t MAX_LEARNED = 256;

    std::uint32_t search(std::string_view name) const;

    std::vector<bson::BSONElement> fields_;
    std::vector<std::uint32_t> places_; ///< of the names in the order asked, ABSENT for a name that was not there
    std::size_t asked_ = 0;             ///< names asked of the document being read
};

} // namespace broker
