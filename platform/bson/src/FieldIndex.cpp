/*
 * Walks a document once and notes where each field starts and how long its name is, so that later
 * look-ups compare names without stepping over the values again.
 */
#include "bson/FieldIndex.h"

#include "Internals.h"

namespace bson {
namespace {

constexpr std::size_t TYPICAL_FIELD_SIZE = 20;

} // namespace

FieldIndex::FieldIndex(const BSONObj& document) : bytes_(document.bytes()) {
    entries_.reserve(std::min<std::size_t>(bytes_.size() / TYPICAL_FIELD_SIZE, 64));
    bson_iter_t iter;
    if (Internals::start(iter, bytes_))
        while (bson_iter_next(&iter))
            entries_.push_back({bson_iter_offset(&iter), bson_iter_key_len(&iter)});
}

// The first field in a document has offset 4, after the length prefix, so its name begins at 5. Of
// repeated names the first wins, as in BSONObj::getField.
const FieldIndex::Entry* FieldIndex::find(std::string_view name) const {
    // A field starts with its type byte, then comes its name.
    for (const Entry& entry : entries_)
        if (name == std::string_view(bytes_.data() + entry.offset + 1, entry.nameSize))
            return &entry;
    return nullptr;
}

BSONElement FieldIndex::getField(std::string_view name) const {
    const Entry* entry = find(name);
    bson_iter_t iter;
    // Sets the iterator directly on the noted field. The element is made without an owner.
    if (entry && bson_iter_init_from_data_at_offset(&iter, Internals::data(bytes_), bytes_.size(), entry->offset,
                                                    entry->nameSize))
        return Internals::element(iter);
    return {};
}

} // namespace bson
