#pragma once

#include "Common/Text.h"
#include "Protocol/platform_protocol.h"
#include "Tables/UfxTables.h"

// The protocol model, built from the UFX tables when the converter starts: the converter owns the protocol, the
// protocol its functions, a function its fields. Once built, any thread may read them.
namespace broker::ufx {

/// Type codes are "C1" for a character, "C" and a length for a text, "N" and digits for an integer, and the same
/// with a "." for a decimal. Their digits are never enforced.
inline bool isTextCode(std::string_view type) {
    return contains(type, 'C');
}

inline bool isNumberCode(std::string_view type) {
    return contains(type, 'N');
}

inline bool isDecimalCode(std::string_view type) {
    return contains(type, '.');
}

class UfxField : public platform_field {
public:
    explicit UfxField(const UfxFieldDef& row)
        : platform_field(row.name, row.description, row.type, row.required == 'Y', row.defaultValue) {}

    bool is_decimal() const override { return isDecimalCode(type); }
};

class UfxFunc : public platform_func {
public:
    explicit UfxFunc(const UfxFuncDef& row);
};

class UfxProtocol : public platform_protocol {
public:
    UfxProtocol(const UfxFuncDef* table, int count);

    void init_trace_info() override;
};

} // namespace broker::ufx
