#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <string>

#include "Common/Rows.h"

namespace broker {

inline constexpr bool TRANSLATED = true;
inline constexpr bool SECONDARY = true;

/// Where one field's value comes from. A row of a static table; any thread may read it.
struct FieldMatchUnit {
    FieldMatchUnit(const char* to, const char* from = "", bool swap = false) : to(to), from(from), swap(swap) {}

    std::string to;
    std::string from; ///< empty: the value comes from the converter's rules or from the default
    bool swap;        ///< the value goes through the value map (from, to)
};

/// One counter function that serves a unity function or push message. A row of a static table; any thread may read it.
struct FuncMatchUnit {
    FuncMatchUnit(std::string_view unityFunc, boost::any platformFunc, Rows<FieldMatchUnit> reqMatches,
                  Rows<FieldMatchUnit> respMatches, bool secondary = false, std::uint8_t order = 0);

    /// The match whose `to` is that name, or null.
    const FieldMatchUnit* findReqFieldMatch(const std::string& name) const;
    const FieldMatchUnit* findRespFieldMatch(const std::string& name) const;
    /// The same; both throw a std::string when there is none.
    const FieldMatchUnit& getReqFieldMatch(const std::string& name) const;
    const FieldMatchUnit& getRespFieldMatch(const std::string& name) const;
    std::string fieldMatchNotFound(const std::string& name) const;

    std::string unityFunc;
    boost::any platformFunc;
    Rows<FieldMatchUnit> reqMatches;
    Rows<FieldMatchUnit> respMatches;
    bool secondary;     ///< the host's answer is not made from this call
    std::uint8_t order; ///< above 0, the request's later calls wait for this one's answer
};

} // namespace broker
