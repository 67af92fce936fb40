#pragma once

#include "Protocol/FuncMatchUnit.h"
#include "Protocol/SwapMap.h"

namespace broker::ufx {

/// One field of a UFX function. A row of a static table; any thread may read it.
struct UfxFieldDef {
    UfxFieldDef(const char* name, const char* description, const char* type, char required = 0,
                boost::any defaultValue = {})
        : name(name), description(description), type(type), required(required), defaultValue(std::move(defaultValue)) {}

    std::string name;
    std::string description;
    std::string type;
    char required;           ///< 'Y' for a request field that must have a value (step 5 of a request field's value)
    boost::any defaultValue; ///< step 4 of a request field's value
};

/// One UFX function. A row of a static table; any thread may read it.
struct UfxFuncDef {
    int funcNo;
    Rows<UfxFieldDef> request;
    Rows<UfxFieldDef> answer;
    bool isMulti;
    bool isQuery;
};

extern const UfxFuncDef UFX_FUNC_TABLE[18];
extern const FuncMatchUnit UFX_FUNC_MATCH_TABLE[21];
extern const utils::SwapMapDef UFX_SWAP_TABLE[13];

} // namespace broker::ufx
