#pragma once

#include <functional>

#include "bson/BSONObj.h"

namespace bson {

/// Writes one document, field by field. Owned and used by one thread.
/// Every append throws std::length_error when the document would outgrow its limit.
class BSONObjBuilder {
public:
    static constexpr std::size_t INITIAL_SIZE = 512;
    static constexpr std::size_t MAX_SIZE = 0x8000000;

    using Fill = std::function<void(BSONObjBuilder&)>;
    using FillItem = std::function<void(BSONObjBuilder&, std::size_t index)>;

    /// An envelope around a document of MAX_SIZE may raise the limit up to BSONObj::MAX_SIZE. A writer that knows about
    /// how large its document will be gives that as `room`, so that the document is not moved while it grows.
    explicit BSONObjBuilder(std::size_t limit = MAX_SIZE, std::size_t room = INITIAL_SIZE);
    ~BSONObjBuilder();
    BSONObjBuilder(const BSONObjBuilder&) = delete;
    BSONObjBuilder& operator=(const BSONObjBuilder&) = delete;

    BSONObjBuilder& append(std::string_view name, std::int32_t value);
    BSONObjBuilder& append(std::string_view name, std::int64_t value);
    BSONObjBuilder& append(std::string_view name, double value);
    BSONObjBuilder& append(std::string_view name, bool value);
    BSONObjBuilder& append(std::string_view name, std::string_view value);
    BSONObjBuilder& append(std::string_view name, const char* value) { return append(name, std::string_view(value)); }
    BSONObjBuilder& append(std::string_view name, const BSONObj& value);
    /// Every field of `fields`, as it is there: fields that many documents share are written once and copied.
    BSONObjBuilder& appendFields(const BSONObj& fields);

    /// An embedded document, written in place by `fill`.
    BSONObjBuilder& appendObject(std::string_view name, const Fill& fill);
    /// An array of `count` documents, each written in place by `fill`.
    BSONObjBuilder& appendArray(std::string_view name, std::size_t count, const FillItem& fill);

    /// Hands the document over; the builder is spent.
    BSONObj obj();

private:
    struct Document;
    /// The room of a document's libbson header.
    static constexpr std::size_t HEADER_SIZE = 128;

    BSONObjBuilder(Document* embedded, std::size_t limit);
    Document* reserve(std::size_t size);
    Document* reserve(std::string_view name, std::size_t valueSize);
    /// Opens an embedded document or array in `child`, and gives the room that it has.
    std::size_t open(std::string_view name, BSONType type, Document& child);
    bool close(BSONType type, Document& child);
    /// An embedded document or array, written in place by `fill`, and closed even when `fill` throws.
    template <class Write>
    void embed(std::string_view name, BSONType type, const Write& fill);

    /// The header of the document that the builder owns lies here, so that only its bytes take an allocation.
    alignas(HEADER_SIZE) unsigned char header_[HEADER_SIZE];
    Document* document_;
    std::size_t limit_;
    bool owned_;
};

} // namespace bson
