#pragma once

#include <gmock/gmock.h>

#include "bson/BSONObjBuilder.h"

namespace bson {

void PrintTo(const BSONObj& document, std::ostream* out);

} // namespace bson

namespace test {

/// A document from JSON written with single quotes.
bson::BSONObj doc(std::string json);

/// A copy whose texts are GBK, as the counter sends them.
bson::BSONObj inGbk(const bson::BSONObj& document);

/// The document has exactly these fields, types and values, in this order.
testing::Matcher<bson::BSONObj> Is(const std::string& json);

/// The document has at least these fields with these types and values. The same goes for embedded documents; arrays
/// must have the same length.
testing::Matcher<bson::BSONObj> Has(const std::string& json);

/// The text at a dotted path.
std::string textAt(const bson::BSONObj& document, const std::string& path);

} // namespace test
