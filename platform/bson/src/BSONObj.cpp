#include "bson/BSONObj.h"

#include <algorithm>
#include <stdexcept>

#include "Internals.h"

namespace bson {
namespace {

constexpr std::string_view EMPTY_DOCUMENT("\x05\0\0\0\0", BSONObj::MIN_SIZE);
// Enough room for the fields of most documents at once, without a large one taking much more than it needs.
constexpr std::size_t TYPICAL_FIELD_SIZE = 20;
constexpr std::size_t MAX_RESERVED_FIELDS = 64;

// Not bson_validate, which recurses without a bound.
void validate(std::string_view document, int depth) {
    if (depth > BSONObj::MAX_DEPTH)
        throw std::invalid_argument("BSON document is nested too deeply");
    bson_iter_t iter;
    if (!Internals::start(iter, document))
        throw std::invalid_argument("malformed BSON document");
    while (bson_iter_next(&iter)) {
        if (BSON_ITER_HOLDS_DOCUMENT(&iter) || BSON_ITER_HOLDS_ARRAY(&iter)) {
            validate(Internals::bytes(Internals::element(iter)), depth + 1);
        } else if (BSON_ITER_HOLDS_CODEWSCOPE(&iter)) {
            std::uint32_t size = 0;
            const std::uint8_t* scope = nullptr;
            bson_iter_codewscope(&iter, nullptr, &size, &scope);
            validate(Internals::view(scope, size), depth + 1);
        }
    }
    if (iter.err_off != 0)
        throw std::invalid_argument("malformed BSON document");
}

BSONElement findDotted(std::string_view document, std::string_view path) {
    const BSONElement whole = Internals::find(document, path);
    const auto dot = whole.missing() ? path.find('.') : std::string_view::npos;
    if (dot == std::string_view::npos)
        return whole;
    const BSONElement outer = Internals::find(document, path.substr(0, dot));
    return outer.isDocument() ? findDotted(Internals::bytes(outer), path.substr(dot + 1)) : BSONElement();
}

} // namespace

BSONObj Internals::share(std::shared_ptr<const void> owner, std::string_view bytes) {
    BSONObj document;
    document.owner_ = std::move(owner);
    document.bytes_ = bytes;
    return document;
}

BSONObj Internals::copy(std::string_view bytes) {
    const auto buffer = std::make_shared<const std::string>(bytes);
    return share(buffer, *buffer);
}

BSONObj Internals::steal(bson_t* document) {
    std::uint32_t size = 0;
    std::uint8_t* buffer = bson_destroy_with_steal(document, true, &size);
    return share(std::shared_ptr<void>(buffer, bson_free), view(buffer, size));
}

BSONElement Internals::find(std::string_view document, std::string_view name) {
    bson_iter_t iter;
    if (start(iter, document))
        while (bson_iter_next(&iter))
            if (name == std::string_view(bson_iter_key_unsafe(&iter), bson_iter_key_len(&iter)))
                return element(iter);
    return {};
}

std::vector<BSONElement> Internals::elements(std::string_view document) {
    std::vector<BSONElement> all;
    all.reserve(std::min<std::size_t>(document.size() / TYPICAL_FIELD_SIZE, MAX_RESERVED_FIELDS));
    bson_iter_t iter;
    if (start(iter, document))
        while (bson_iter_next(&iter))
            all.push_back(element(iter));
    return all;
}

BSONObj::BSONObj() : bytes_(EMPTY_DOCUMENT) {}

BSONObj BSONObj::fromBytes(std::string_view bytes) {
    if (bytes.size() < MIN_SIZE || bytes.size() > MAX_SIZE)
        throw std::invalid_argument("BSON document of " + std::to_string(bytes.size()) + " bytes");
    validate(bytes, 1);
    return Internals::copy(bytes);
}

BSONElement BSONObj::getField(std::string_view name) const {
    return Internals::find(bytes_, name);
}

BSONElement BSONObj::getFieldDotted(std::string_view path) const {
    return findDotted(bytes_, path);
}

BSONObj BSONObj::getObject(std::string_view name) const {
    const BSONElement field = getField(name);
    if (field.type() != BSONType::Object)
        throw std::invalid_argument("invalid parameter: expected an object (" + std::string(name) + ")");
    return Internals::share(owner_, Internals::bytes(field));
}

std::vector<BSONElement> BSONObj::elements() const {
    return Internals::elements(bytes_);
}

std::string BSONObj::toString(const FieldFilter& hidden) const {
    std::string out;
    Internals::render(out, bytes_, BSONType::Object, hidden);
    return out;
}

} // namespace bson
