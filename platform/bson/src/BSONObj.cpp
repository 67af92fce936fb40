/*
 * Holds BSON documents as a view of bytes plus an optional shared owner of the memory behind them.
 * Bytes from outside are validated once, on the way in through fromBytes or inPlace; later
 * look-ups walk them with a libbson iterator and do not repeat the deep check. A nested object
 * taken out with getObject is a view into the same bytes and shares the owner, so it costs no copy
 * and keeps the whole outer buffer alive. Look-ups by name are linear and give a missing element
 * when nothing matches.
 */
#include "bson/BSONObj.h"

#include <algorithm>
#include <stdexcept>

#include "Internals.h"

namespace bson {
namespace {

// The size is passed because the literal contains zero bytes: a view made from the pointer alone
// would end at the first of them, after one byte.
constexpr std::string_view EMPTY_DOCUMENT("\x05\0\0\0\0", BSONObj::MIN_SIZE);
// Enough room for the fields of most documents at once, without a large one taking much more than it needs. The
// fields of an order, short names with flags and numbers, take 18 bytes each.
constexpr std::size_t TYPICAL_FIELD_SIZE = 16;
constexpr std::size_t MAX_RESERVED_FIELDS = 64;

// A view of `bytes` must be taken from the object in its final place, as a short string keeps its
// characters inside itself.
struct CopiedBytes final : Buffer {
    explicit CopiedBytes(std::string_view from) : bytes(from) {}
    const std::string bytes;
};

// The buffer came from libbson's allocator, so bson_free must release it. Copying is ruled out
// because two copies would free it twice.
struct LibbsonBytes final : Buffer {
    explicit LibbsonBytes(std::uint8_t* bytes) : bytes(bytes) {}
    ~LibbsonBytes() override { bson_free(bytes); }
    LibbsonBytes(const LibbsonBytes&) = delete;
    LibbsonBytes& operator=(const LibbsonBytes&) = delete;
    std::uint8_t* const bytes;
};

// Not bson_validate, which recurses without a bound.
void validateAt(std::string_view document, int depth) {
    // The outermost document has depth 1, so one nested exactly MAX_DEPTH levels still passes.
    // Testing before the recursion goes on is what bounds the stack.
    if (depth > BSONObj::MAX_DEPTH)
        throw std::invalid_argument("BSON document is nested too deeply");
    bson_iter_t iter;
    if (!Internals::start(iter, document))
        throw std::invalid_argument("malformed BSON document");
    // The type is read once for each field, and only the documents within are read further.
    while (bson_iter_next(&iter)) {
        std::uint32_t size = 0;
        const std::uint8_t* embedded = nullptr;
        switch (bson_iter_type_unsafe(&iter)) {
            case BSON_TYPE_DOCUMENT: bson_iter_document(&iter, &size, &embedded); break;
            case BSON_TYPE_ARRAY: bson_iter_array(&iter, &size, &embedded); break;
            // The scope of a code value is a document of its own and counts as a level like any
            // other. The length of the code is not needed.
            case BSON_TYPE_CODEWSCOPE: bson_iter_codewscope(&iter, nullptr, &size, &embedded); break;
            default: continue;
        }
        validateAt(Internals::view(embedded, size), depth + 1);
    }
    // bson_iter_next returns false both at the end and at a broken field. Only err_off tells them
    // apart; without this test a damaged document would pass as a shorter one.
    if (iter.err_off != 0)
        throw std::invalid_argument("malformed BSON document");
}

// The whole path is tried as a plain name first, so a field really called "a.b" wins over b inside
// a. Otherwise the path is split at its first dot: "a.b.c" looks up "a", then "b.c" within it by
// the same rule. If "a" is missing or is no document, the result is a missing element.
BSONElement findDotted(std::string_view document, std::string_view path, const Buffer* owner) {
    const BSONElement whole = Internals::find(document, path, owner);
    const auto dot = whole.missing() ? path.find('.') : std::string_view::npos;
    if (dot == std::string_view::npos)
        return whole;
    const BSONElement outer = Internals::find(document, path.substr(0, dot), owner);
    return outer.isDocument() ? findDotted(Internals::bytes(outer), path.substr(dot + 1), owner) : BSONElement();
}

} // namespace

// Checks nothing: `bytes` must already be valid and lie in memory that `owner` keeps alive.
BSONObj Internals::share(BufferPtr owner, std::string_view bytes) {
    BSONObj document;
    document.owner_ = std::move(owner);
    document.bytes_ = bytes;
    return document;
}

BSONObj Internals::copy(std::string_view bytes) {
    // The view handed to share is taken from the string inside the shared buffer, not from the
    // argument, whose memory may go away.
    const auto buffer = std::make_shared<const CopiedBytes>(bytes);
    return share(buffer, buffer->bytes);
}

BSONObj Internals::steal(bson_t* document) {
    std::uint32_t size = 0;
    std::uint8_t* bytes = bson_destroy_with_steal(document, true, &size);
    try {
        // If make_shared throws, no LibbsonBytes owns the buffer yet, so the handler below has to
        // free it.
        return share(std::make_shared<const LibbsonBytes>(bytes), view(bytes, size));
    } catch (...) {
        bson_free(bytes);
        throw;
    }
}

void Internals::validate(std::string_view document) {
    // The size is tested first, so that an oversized input is refused without walking its fields.
    if (document.size() < BSONObj::MIN_SIZE || document.size() > BSONObj::MAX_SIZE)
        throw std::invalid_argument("BSON document of " + std::to_string(document.size()) + " bytes");
    validateAt(document, 1);
}

BSONElement Internals::find(std::string_view document, std::string_view name, const Buffer* owner) {
    bson_iter_t iter;
    if (start(iter, document))
        while (bson_iter_next(&iter))
            if (name == std::string_view(bson_iter_key_unsafe(&iter), bson_iter_key_len(&iter)))
                return element(iter, owner);
    return {};
}

std::vector<BSONElement> Internals::elements(std::string_view document, const Buffer* owner) {
    std::vector<BSONElement> all;
    // A document of 160 bytes reserves 10 entries; from 1024 bytes on it stays at 64 and the
    // vector grows by itself if there are more.
    all.reserve(std::min<std::size_t>(document.size() / TYPICAL_FIELD_SIZE, MAX_RESERVED_FIELDS));
    elements(all, document, owner);
    return all;
}

void Internals::elements(std::vector<BSONElement>& out, std::string_view document, const Buffer* owner) {
    // Clearing keeps the capacity, so a caller can reuse one vector for many documents without
    // allocating each time.
    out.clear();
    bson_iter_t iter;
    if (start(iter, document))
        while (bson_iter_next(&iter))
            out.push_back(element(iter, owner));
}

// The bytes are a constant with static lifetime, so no owner is needed. Even a default object is
// thus a complete document of MIN_SIZE bytes, not an empty view.
BSONObj::BSONObj() : bytes_(EMPTY_DOCUMENT) {}

BSONObj BSONObj::fromBytes(std::string_view bytes) {
    Internals::validate(bytes);
    return Internals::copy(bytes);
}

// Takes no copy. The bytes must stay unchanged for as long as the document is used, since they are
// not validated again.
BSONObj BSONObj::inPlace(BufferPtr owner, std::string_view bytes) {
    Internals::validate(bytes);
    return Internals::share(std::move(owner), bytes);
}

BSONElement BSONObj::getField(std::string_view name) const {
    return Internals::find(bytes_, name, owner_.get());
}

BSONElement BSONObj::getFieldDotted(std::string_view path) const {
    return findDotted(bytes_, path, owner_.get());
}

// Fetches several fields in one pass and stops as soon as all are found: asked for a and b in {b,
// a, c}, it never reads c. Each field fills at most one slot, so the names should be distinct.
void BSONObj::getFields(std::size_t count, const std::string_view* names, BSONElement* fields) const {
    // Resets the caller's array, since the loop below takes a slot that is not missing as already
    // found.
    std::fill_n(fields, count, BSONElement());
    std::size_t found = 0;
    bson_iter_t iter;
    if (Internals::start(iter, bytes_))
        while (found < count && bson_iter_next(&iter)) {
            const std::string_view key(bson_iter_key_unsafe(&iter), bson_iter_key_len(&iter));
            for (std::size_t index = 0; index < count; ++index)
                if (fields[index].missing() && key == names[index]) {
                    fields[index] = Internals::element(iter, owner_.get());
                    ++found;
                    break;
                }
        }
}

BSONObj BSONObj::getObject(std::string_view name) const {
    return getObject(name, getField(name));
}

// For a caller that already has the field, for instance from getFields; `name` serves only the
// message. The field must come from this document, because the result shares this document's
// owner. An array is refused too.
BSONObj BSONObj::getObject(std::string_view name, const BSONElement& field) const {
    if (field.type() != BSONType::Object)
        throw std::invalid_argument("invalid parameter: expected an object (" + std::string(name) + ")");
    return Internals::share(owner_, Internals::bytes(field));
}

std::vector<BSONElement> BSONObj::elements() const {
    return Internals::elements(bytes_, owner_.get());
}

void BSONObj::elements(std::vector<BSONElement>& out) const {
    Internals::elements(out, bytes_, owner_.get());
}

std::string BSONObj::toString() const {
    std::string out;
    Internals::render(out, bytes_, BSONType::Object);
    return out;
}

} // namespace bson
