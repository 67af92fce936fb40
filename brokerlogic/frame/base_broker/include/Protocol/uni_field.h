#pragma once

#include <boost/any.hpp>
#include <string>

#include "Common/FieldValue.h"

namespace broker {

/// The value type codes of the unity protocol.
enum uni_type : char {
    UNI_INT = 1,
    UNI_INT64 = 2,
    UNI_DOUBLE = 3,
    UNI_STRING = 4,
    UNI_BOOL = 5,
    UNI_CHAR = 6,
    UNI_LIST = 8,
};

inline constexpr bool UNI_REQUIRED = true;
inline constexpr bool UNI_OPTIONAL = false;

/// One field of a unity function. A row of a static table; any thread may read it.
struct uni_field {
    uni_field(const char* name, const char* description, uni_type type, bool required, boost::any default_value = {});

    std::string name;
    std::string description;
    uni_type type;
    bool required; ///< only matters in a request
    boost::any default_value;
};

/// Sets `out` to the text as a value of that type. The empty text gives no value unless the type is UNI_STRING.
FieldValue& stringToValue(FieldValue& out, uni_type type, const std::string& text);

/// Sets `out` to the field's default, else to the fixed value of its type.
FieldValue& getUnityFieldDefault(FieldValue& out, const uni_field& field);

} // namespace broker
