#pragma once

#include "FieldValues.h"
#include "Protocol/FuncMatchUnit.h"
#include "Protocol/SwapMap.h"
#include "Protocol/TypeCode.h"
#include "Protocol/platform_func.h"
#include "Protocol/uni_func.h"
#include "ReqContent.h"

namespace broker {

/// Everything that converting through one function-match row needs, looked up once at start-up. Owned by the
/// converter; any thread may read it. What the tables lack stays null here, and fails only the conversion that
/// comes to need it.
struct ConversionPlan {
    struct RequestStep {
        PlatformFieldPtr field;
        const FieldMatchUnit* match = nullptr;
        const uni_field* source = nullptr;
        const utils::SwapMap::Entry* valueMap = nullptr;
        int rule = NO_RULE;                  ///< the counter layer's, for a field that the host gave no value
        int adjustment = NO_RULE;            ///< the counter layer's check of a value that the host gave
        ValueKind kind = ValueKind::Unknown; ///< of the field's type code, which each value from the host must be
        bool decimal = false;                ///< sent with three decimals
        bool requestCount = false;           ///< the number of records that a page asks for
        std::string defaultText;
    };

    static constexpr int NO_RULE = -1;

    struct AnswerStep {
        const uni_field* field = nullptr;
        std::size_t slot = 0;       ///< of the field's name in `answerLayout`
        bool sharesDefault = false; ///< the slot's shared value is this field's default
        const FieldMatchUnit* match = nullptr;
        PlatformFieldPtr source;
        const utils::SwapMap::Entry* valueMap = nullptr;
        bool filled = true; ///< the converter's hooks may give the field a value when its match gives none
        // Copies of what each record asks of the match and of the field, kept beside the rest.
        bool sourceless = false; ///< the match names no counter field
        bool swap = false;       ///< the match's value map translates the value
        uni_type type = UNI_STRING;
    };

    ConversionPlan(const FuncMatchUnit& row, const uni_func& unityFunc, const platform_func& platformFunc,
                   const utils::SwapMap& valueMaps);

    PlatformFuncPtr platformFunc;
    std::vector<RequestStep> request; ///< in the order of the counter function's fields
    /// Of the same fields, for the call's content; null when a name repeats.
    FieldOrderPtr requestOrder;
    std::vector<AnswerStep> answer; ///< in the order of the unity function's fields
    /// The names of the unity function's fields, each with its default.
    FieldValues::LayoutPtr answerLayout;
};

} // namespace broker
