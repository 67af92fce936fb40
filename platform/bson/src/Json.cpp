/*
 * Converts between JSON text and BSON. fromJson takes exactly one object and sends the parsed
 * result through BSONObj::fromBytes, so the usual limits on size and depth apply. toJson first
 * makes a copy in which names and strings that are not UTF-8 have gone through the caller's
 * converter, since libbson's JSON writer needs UTF-8, and then prints that copy.
 */
#include "bson/Json.h"

#include <stdexcept>

#include "Internals.h"

namespace bson {
namespace {

/// A libbson document on the stack of the thread that uses it.
struct Scratch {
    Scratch() { bson_init(&document); }
    ~Scratch() { bson_destroy(&document); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bson_t document;
};

// Valid text comes back unchanged and the converter is not called. The `true` lets zero bytes
// inside the text count as valid.
std::string asUtf8(std::string_view text, const ToUtf8& toUtf8) {
    const std::string copy(text);
    return bson_utf8_validate(copy.data(), copy.size(), true) ? copy : toUtf8(copy);
}

void copyInUtf8(bson_t* out, std::string_view document, const ToUtf8& toUtf8) {
    bson_iter_t iter;
    Internals::start(iter, document);
    while (bson_iter_next(&iter)) {
        const BSONElement field = Internals::element(iter);
        const std::string name = asUtf8(field.name(), toUtf8);
        if (field.type() == BSONType::String) {
            const std::string text = asUtf8(field.asString(), toUtf8);
            // The name is measured up to its terminator, but the text is passed with its size, so
            // zero bytes within it survive.
            bson_append_utf8(out, name.c_str(), -1, text.data(), static_cast<int>(text.size()));
        } else if (field.isDocument()) {
            const auto append = field.type() == BSONType::Array ? bson_append_array : bson_append_document;
            Scratch inner;
            copyInUtf8(&inner.document, Internals::bytes(field), toUtf8);
            append(out, name.c_str(), -1, &inner.document);
        } else {
            // Values of other types are copied untouched; only the name is converted.
            bson_append_iter(out, name.c_str(), -1, &iter);
        }
    }
}

} // namespace

BSONObj fromJson(std::string_view json) {
    // libbson would also take an array.
    const auto first = json.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || json[first] != '{')
        throw std::invalid_argument("not a JSON object");

    const std::unique_ptr<bson_json_reader_t, decltype(&bson_json_reader_destroy)> reader(
        bson_json_data_reader_new(true, 0), bson_json_reader_destroy);
    bson_json_data_reader_ingest(reader.get(), Internals::data(json), json.size());

    Scratch parsed;
    // Takes a second read that must find the end of the input. The reader is created to allow
    // several documents for this reason: {"a":1} {} yields another document there and is refused.
    Scratch rest;
    bson_error_t error;
    // The parser's message is left out: it quotes the input, which may hold a password.
    if (bson_json_reader_read(reader.get(), &parsed.document, &error) != 1 ||
        bson_json_reader_read(reader.get(), &rest.document, &error) != 0)
        throw std::invalid_argument("not valid JSON");
    // fromBytes copies, which is needed because `parsed` frees its buffer on return.
    return BSONObj::fromBytes(Internals::view(bson_get_data(&parsed.document), parsed.document.len));
}

std::string toJson(const BSONObj& document, const ToUtf8& toUtf8) {
    Scratch utf8;
    copyInUtf8(&utf8.document, document.bytes(), toUtf8);
    const std::unique_ptr<char, decltype(&bson_free)> json(bson_as_relaxed_extended_json(&utf8.document, nullptr),
                                                           bson_free);
    if (!json)
        throw std::invalid_argument("document has no JSON form");
    return json.get();
}

} // namespace bson
