#include "bson/BSONElement.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "Internals.h"

namespace bson {
namespace {

// A backslash stays as it is: it may be the second byte of a GBK character.
void renderText(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < ' ') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += c;
        }
    }
}

void renderDouble(std::string& out, double value) {
    char digits[32];
    const std::string_view text(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits);
    out += text;
    if (text.find_first_not_of("-0123456789") == std::string_view::npos)
        out += ".0";
}

void renderValue(std::string& out, const BSONElement& element) {
    switch (element.type()) {
        case BSONType::Double: renderDouble(out, element.asDouble()); break;
        case BSONType::Bool: out += element.asBool() ? "true" : "false"; break;
        case BSONType::Null: out += "null"; break;
        case BSONType::Int32: out += std::to_string(element.asInt32()); break;
        case BSONType::Int64: out += std::to_string(element.asInt64()); break;
        case BSONType::String:
            out += '"';
            renderText(out, element.asString());
            out += '"';
            break;
        case BSONType::Object:
        case BSONType::Array: Internals::render(out, Internals::bytes(element), element.type()); break;
        default: out += "<type " + std::to_string(static_cast<int>(element.type())) + ">";
    }
}

void renderField(std::string& out, const BSONElement& element) {
    renderText(out, element.name());
    out += ": ";
    renderValue(out, element);
}

} // namespace

void Internals::render(std::string& out, std::string_view document, BSONType type) {
    const bool array = type == BSONType::Array;
    const auto fields = elements(document, nullptr);
    out += array ? '[' : '{';
    for (const auto& field : fields) {
        out += &field == fields.data() ? " " : ", ";
        (array ? renderValue : renderField)(out, field);
    }
    if (!fields.empty())
        out += ' ';
    out += array ? ']' : '}';
}

// The iterator has checked the field as it came to it, so that its parts are read here without checks of their own.
BSONElement Internals::element(const bson_iter_t& iter, const Buffer* owner) {
    BSONElement element;
    element.owner_ = owner;
    element.type_ = static_cast<BSONType>(bson_iter_type_unsafe(&iter));
    element.name_ = {bson_iter_key_unsafe(&iter), bson_iter_key_len(&iter)};
    switch (element.type_) {
        case BSONType::Double: element.real_ = bson_iter_double_unsafe(&iter); break;
        case BSONType::Bool: element.integer_ = bson_iter_bool_unsafe(&iter); break;
        case BSONType::Int32: element.integer_ = bson_iter_int32_unsafe(&iter); break;
        case BSONType::Int64: element.integer_ = bson_iter_int64_unsafe(&iter); break;
        case BSONType::String: {
            std::size_t size = 0;
            const char* text = bson_iter_utf8_unsafe(&iter, &size);
            element.bytes_ = {text, size};
            break;
        }
        case BSONType::Object:
        case BSONType::Array: {
            std::uint32_t size = 0;
            const std::uint8_t* embedded = nullptr;
            (element.type_ == BSONType::Array ? bson_iter_array : bson_iter_document)(&iter, &size, &embedded);
            element.bytes_ = view(embedded, size);
            break;
        }
        default: break;
    }
    return element;
}

void BSONElement::expect(bool rightType, const char* what) const {
    if (!rightType)
        throw std::invalid_argument(std::string("invalid parameter: expected ") + what + " (" + std::string(name_) +
                                    ")");
}

std::int32_t BSONElement::asInt32() const {
    expect(type_ == BSONType::Int32, "a 32-bit integer");
    return static_cast<std::int32_t>(integer_);
}

std::int64_t BSONElement::asInt64() const {
    expect(type_ == BSONType::Int64, "a 64-bit integer");
    return integer_;
}

double BSONElement::asDouble() const {
    expect(type_ == BSONType::Double, "a double");
    return real_;
}

bool BSONElement::asBool() const {
    expect(type_ == BSONType::Bool, "a boolean");
    return integer_ != 0;
}

std::string_view BSONElement::asString() const {
    expect(type_ == BSONType::String, "a string");
    return bytes_;
}

BSONObj BSONElement::asObject() const {
    expect(isDocument(), "an object");
    return owner_ ? Internals::share(owner_->shared_from_this(), bytes_) : Internals::copy(bytes_);
}

std::vector<BSONElement> BSONElement::elements() const {
    expect(isDocument(), "an object");
    return Internals::elements(bytes_, owner_);
}

std::string BSONElement::toString() const {
    std::string out;
    renderField(out, *this);
    return out;
}

} // namespace bson
