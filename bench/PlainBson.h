/*
 * Wraps libbson in owning documents, text views and typed appends that add no copies or
 * allocations of their own.
 */
#pragma once

#include <bson/bson.h>

#include <charconv>
#include <memory>
#include <string_view>

// The little that the floors put around libbson.
namespace bench::plain {

struct Destroy {
    void operator()(bson_t* document) const { bson_destroy(document); }
};

// By the structure's own name: the alignment of libbson's typedef cannot be part of a template argument.
using Document = std::unique_ptr<_bson_t, Destroy>;

inline Document newDocument() {
    return Document(bson_new());
}

// Valid while the document lives and is not appended to, which may move its buffer.
inline std::string_view bytesOf(const Document& document) {
    return {reinterpret_cast<const char*>(bson_get_data(document.get())), document->len};
}

// Stands before the first element, so bson_iter_next comes before any read.
inline bson_iter_t walk(std::string_view bytes) {
    bson_iter_t iter;
    bson_iter_init_from_data(&iter, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return iter;
}

inline std::string_view textOf(const bson_value_t& value) {
    return {value.value.v_utf8.str, value.value.v_utf8.len};
}

// Lengths are passed along, since a view need not end in a null character.
inline void append(bson_t* to, std::string_view name, std::string_view text) {
    bson_append_utf8(to, name.data(), static_cast<int>(name.size()), text.data(), static_cast<int>(text.size()));
}

inline void append(bson_t* to, std::string_view name, int number) {
    bson_append_int32(to, name.data(), static_cast<int>(name.size()), number);
}

inline void append(bson_t* to, std::string_view name, double number) {
    bson_append_double(to, name.data(), static_cast<int>(name.size()), number);
}

// The key may point into `buffer`, which holds the ten digits of the largest index. The caller
// closes `item` with bson_append_document_end.
inline void beginItem(bson_t* array, std::uint32_t index, bson_t* item) {
    char buffer[16];
    const char* key = nullptr;
    const auto size = bson_uint32_to_string(index, &key, buffer, sizeof buffer);
    bson_append_document_begin(array, key, static_cast<int>(size), item);
}

/// The text of a number, without an allocation. A value.
class Digits {
public:
    template <class Number, class... Format>
    explicit Digits(Number number, Format... format)
        : size_(std::to_chars(buffer_, std::end(buffer_), number, format...).ptr - buffer_) {}

    // The view points into this object, so it must not outlive it.
    operator std::string_view() const { return {buffer_, size_}; }

private:
    char buffer_[32];
    std::size_t size_;
};

} // namespace bench::plain
