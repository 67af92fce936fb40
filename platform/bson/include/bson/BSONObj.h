#pragma once

#include <cstddef>

#include "bson/BSONElement.h"
#include "bson/Buffer.h"

namespace bson {

/// An immutable, well-formed document. Copies share its buffer, and any thread may read it.
class BSONObj {
public:
    static constexpr std::size_t MIN_SIZE = 5;
    static constexpr std::size_t MAX_SIZE = 0x8020000;
    static constexpr int MAX_DEPTH = 100;

    BSONObj();

    /// Copies bytes from outside. Throws std::invalid_argument when they are malformed, too large or too deep.
    static BSONObj fromBytes(std::string_view bytes);
    /// As fromBytes, but reads the bytes where they lie, in `owner`, which the document then shares.
    static BSONObj inPlace(BufferPtr owner, std::string_view bytes);

    std::string_view bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool isEmpty() const { return size() <= MIN_SIZE; }

    /// The first field of that name, or a missing element.
    BSONElement getField(std::string_view name) const;
    /// As getField; without such a field, "a.b" means field b of the embedded document a.
    BSONElement getFieldDotted(std::string_view path) const;
    /// For each of `count` names, the first field of that name or a missing element, found in one pass.
    void getFields(std::size_t count, const std::string_view* names, BSONElement* fields) const;
    /// The embedded document of that name, sharing this buffer. Throws std::invalid_argument when there is none.
    BSONObj getObject(std::string_view name) const;
    /// As getObject(name), given what getField(name) returned.
    BSONObj getObject(std::string_view name, const BSONElement& field) const;
    std::vector<BSONElement> elements() const;
    /// As elements(), into `out`, whose room a caller that reads many documents uses again.
    void elements(std::vector<BSONElement>& out) const;

    /// One line for logs. Texts keep their bytes, whatever their character set.
    std::string toString() const;

private:
    friend struct Internals;

    BufferPtr owner_;
    std::string_view bytes_;
};

} // namespace bson
