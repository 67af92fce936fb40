/*
 * Writes a BSON document field by field through libbson and holds it to a size limit. An append
 * asks reserve whether the field fits before libbson writes it, and check turns a refusal by
 * libbson into an exception. Nested objects and arrays go straight into the parent's buffer
 * through a child builder that exists only while the fill callback runs; the parent must not be
 * appended to in the meantime. Finally obj hands the buffer over without copying and leaves the
 * builder spent.
 */
#include "bson/BSONObjBuilder.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "Internals.h"

namespace bson {

// Adds nothing to bson_t, so a pointer to it can be passed to libbson as it is.
struct BSONObjBuilder::Document : bson_t {};

namespace {

constexpr std::size_t FIELD_OVERHEAD = 2;  // type byte and the name's terminator
constexpr std::size_t STRING_OVERHEAD = 5; // length and terminator

// libbson takes a null pointer for a BSON null, which is not what an empty view means.
const char* text(std::string_view view) {
    return view.empty() ? "" : view.data();
}

// libbson takes lengths as int. The call that uses the result runs only once reserve has accepted
// the size, so limits must stay within the range of an int.
int length(std::string_view view) {
    return static_cast<int>(view.size());
}

// libbson reports a failed append only by its return value; ignored, the field would silently be
// absent.
void check(bool appended) {
    if (!appended)
        throw std::invalid_argument("BSON field cannot be written");
}

[[noreturn]] void refuse(bool spent) {
    if (spent)
        throw std::logic_error("BSON builder is spent");
    throw std::length_error("BSON document is too large");
}

} // namespace

BSONObjBuilder::BSONObjBuilder(std::size_t limit, std::size_t room)
    : document_(new (header_) Document), limit_(limit), owned_(true) {
    // The bson_t is built inside header_, so a libbson whose struct has outgrown that storage must
    // stop the build here.
    static_assert(sizeof(Document) <= HEADER_SIZE && alignof(Document) <= HEADER_SIZE);
    bson_init(document_);
    // The room at once; the header's own few bytes would be outgrown by the first fields.
    const std::size_t size = std::max(std::min(room, limit), BSONObj::MIN_SIZE);
    // The growth comes on top of the MIN_SIZE bytes an empty document already has, so a room of
    // 1000 asks for 995. The lower bound on `size` keeps the subtraction from wrapping when the
    // room or limit is tiny.
    if (!bson_reserve_buffer(document_, static_cast<std::uint32_t>(size - BSONObj::MIN_SIZE)))
        throw std::bad_alloc();
    // bson_reserve_buffer also sets the document's length to the size asked for. This makes it
    // empty again while keeping the memory.
    bson_reinit(document_);
}

// Borrows a document that embed opened and will close, so the destructor must leave it alone.
BSONObjBuilder::BSONObjBuilder(Document* embedded, std::size_t limit)
    : document_(embedded), limit_(limit), owned_(false) {}

BSONObjBuilder::~BSONObjBuilder() {
    if (owned_)
        bson_destroy(document_);
}

// Small enough to be inlined into every append; the throws are kept out of it.
BSONObjBuilder::Document* BSONObjBuilder::reserve(std::size_t size) {
    // `len` counts the whole document, its length prefix and terminator included. With a limit of
    // 100 and a length of 90, a field of 10 bytes fits and one of 11 is refused.
    if (!document_ || document_->len + size > limit_)
        refuse(!document_);
    return document_;
}

// An int32 named "qty" needs 2 + 3 + 4 = 9 bytes.
BSONObjBuilder::Document* BSONObjBuilder::reserve(std::string_view name, std::size_t valueSize) {
    return reserve(FIELD_OVERHEAD + name.size() + valueSize);
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, std::int32_t value) {
    check(bson_append_int32(reserve(name, sizeof value), text(name), length(name), value));
    return *this;
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, std::int64_t value) {
    check(bson_append_int64(reserve(name, sizeof value), text(name), length(name), value));
    return *this;
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, double value) {
    check(bson_append_double(reserve(name, sizeof value), text(name), length(name), value));
    return *this;
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, bool value) {
    check(bson_append_bool(reserve(name, 1), text(name), length(name), value));
    return *this;
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, std::string_view value) {
    check(bson_append_utf8(reserve(name, value.size() + STRING_OVERHEAD), text(name), length(name), text(value),
                           length(value)));
    return *this;
}

BSONObjBuilder& BSONObjBuilder::append(std::string_view name, const BSONObj& value) {
    // A read-only header over the bytes of `value`; it owns nothing and needs no bson_destroy.
    bson_t embedded;
    check(bson_init_static(&embedded, Internals::data(value.bytes()), value.size()) &&
          bson_append_document(reserve(name, value.size()), text(name), length(name), &embedded));
    return *this;
}

// Only the fields are copied, so the source's own length and terminator are taken off the size. A
// name that is already present is added a second time, not replaced.
BSONObjBuilder& BSONObjBuilder::appendFields(const BSONObj& fields) {
    bson_t source;
    check(bson_init_static(&source, Internals::data(fields.bytes()), fields.size()) &&
          bson_concat(reserve(fields.size() - BSONObj::MIN_SIZE), &source));
    return *this;
}

std::size_t BSONObjBuilder::open(std::string_view name, BSONType type, Document& child) {
    // Refuses a spent builder before document_ is read below, and makes sure that the subtraction
    // cannot wrap.
    reserve(name, BSONObj::MIN_SIZE);
    // Must be computed before the begin call, which already adds the empty child to the parent's
    // length. With limit 100, length 20 and name "ab" the child may grow to 76 bytes, which brings
    // the parent to exactly 100.
    const std::size_t room = limit_ - document_->len - FIELD_OVERHEAD - name.size();
    check(type == BSONType::Array ? bson_append_array_begin(document_, text(name), length(name), &child)
                                  : bson_append_document_begin(document_, text(name), length(name), &child));
    return room;
}

bool BSONObjBuilder::close(BSONType type, Document& child) {
    return type == BSONType::Array ? bson_append_array_end(document_, &child)
                                   : bson_append_document_end(document_, &child);
}

template <class Write>
void BSONObjBuilder::embed(std::string_view name, BSONType type, const Write& fill) {
    Document child;
    BSONObjBuilder builder(&child, open(name, type, child));
    try {
        fill(builder);
    } catch (...) {
        // libbson refuses appends to a parent whose child is still open, so the child is closed
        // even on failure. What was written of it stays in the parent. The result is ignored so
        // that the first exception is the one that travels on.
        close(type, child);
        throw;
    }
    check(close(type, child));
}

BSONObjBuilder& BSONObjBuilder::appendObject(std::string_view name, const Fill& fill) {
    embed(name, BSONType::Object, fill);
    return *this;
}

// Each item is written straight into the array, with no call in between that its own fill does not need.
BSONObjBuilder& BSONObjBuilder::appendArray(std::string_view name, std::size_t count, const FillItem& fill) {
    embed(name, BSONType::Array, [&](BSONObjBuilder& array) {
        for (std::size_t index = 0; index < count; ++index) {
            // Array keys are the decimal indexes. libbson may point `key` at a constant of its own
            // instead of these digits, so only `key` is used; the longest index, 10 digits and a
            // terminator, fits.
            char digits[16];
            const char* key = nullptr;
            const std::size_t size =
                bson_uint32_to_string(static_cast<std::uint32_t>(index), &key, digits, sizeof digits);
            array.embed({key, size}, BSONType::Object, [&](BSONObjBuilder& item) { fill(item, index); });
        }
    });
    return *this;
}

BSONObj BSONObjBuilder::obj() {
    if (!owned_)
        throw std::logic_error("BSON builder has no document to hand over");
    // Ownership is given up and the pointer cleared before steal runs, because steal destroys the
    // document even when it throws and the destructor must not do so again. A second call ends in
    // the exception above.
    owned_ = false;
    return Internals::steal(std::exchange(document_, nullptr));
}

} // namespace bson
