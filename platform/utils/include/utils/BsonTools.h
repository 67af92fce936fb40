#pragma once

#include "bson/BSONObj.h"

namespace utils {

/// The empty document.
const bson::BSONObj& bsonNull();

/// The whole document as one line.
std::string bsonFullToString(const bson::BSONObj& document);

/// Fills `out` from a field that is an array of texts or one text. Empty texts and other values are left out.
void get_be_vec(std::vector<std::string>& out, const bson::BSONObj& document, const std::string& name);

} // namespace utils
