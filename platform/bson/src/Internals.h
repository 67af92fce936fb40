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

    static BSONObj share(BufferPtr owner, std::string_view bytes);
    static BSONObj copy(std::string_view bytes);
    /// Takes the buffer of `document` and destroys it.
    static BSONObj steal(bson_t* document);
    /// Throws std::invalid_argument when `document` is malformed, too large or too deep.
    static void validate(std::string_view document);

    /// `owner` holds the document of the element, if it is known.
    static BSONElement element(const bson_iter_t& iter, const Buffer* owner = nullptr);
    static BSONElement find(std::string_view document, std::string_view name, const Buffer* owner);
    static std::vector<BSONElement> elements(std::string_view document, const Buffer* owner);
    static void elements(std::vector<BSONElement>& out, std::string_view document, const Buffer* owner);

    static void render(std::string& out, std::string_view document, BSONType type);
};

} // namespace bson
