#pragma once

#include <bson/bson.h>

#include "bson/BSONObj.h"

namespace bson {

/// The bridge between the public classes and libbson. Stateless.
struct Internals {
    static const std::uint8_t* data(std::string_view bytes) {
        return reinterpret_cast<const std::uint8_t*>(bytes.data());
    }

    static std::string_view view(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

    static bool start(bson_iter_t& iter, std::string_view document) {
        return bson_iter_init_from_data(&iter, data(document), document.size());
    }

    static std::string_view bytes(const BSONElement& element) { return element.bytes_; }

    static BSONObj share(std::shared_ptr<const void> owner, std::string_view bytes);
    static BSONObj copy(std::string_view bytes);
    /// Takes the buffer of `document` and destroys it.
    static BSONObj steal(bson_t* document);

    static BSONElement element(const bson_iter_t& iter);
    static BSONElement find(std::string_view document, std::string_view name);
    static std::vector<BSONElement> elements(std::string_view document);

    static void render(std::string& out, std::string_view document, BSONType type, const FieldFilter& hidden);
};

} // namespace bson
