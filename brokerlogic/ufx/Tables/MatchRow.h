#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "Protocol/FuncMatchUnit.h"

namespace broker::ufx {

/// A field match that the compiler initialises, so that a table that another file makes from a table of them at
/// start-up finds them in place.
struct MatchRow {
    const char* to;
    const char* from = "";
    bool swap = false;
};

namespace detail {

template <std::size_t Count, std::size_t... Index>
std::array<FieldMatchUnit, Count> withRows(const MatchRow (&shared)[Count], std::initializer_list<MatchRow> changed,
                                           std::index_sequence<Index...>) {
    const auto named = [](const MatchRow& row, const MatchRow& change) { return std::strcmp(row.to, change.to) == 0; };
    for (const MatchRow& change : changed)
        if (std::none_of(std::begin(shared), std::end(shared), [&](const MatchRow& row) { return named(row, change); }))
            throw std::logic_error(std::string("no match row to change for ") + change.to);
    const auto rowAt = [&](std::size_t index) {
        const MatchRow* row = &shared[index];
        for (const MatchRow& change : changed)
            if (named(*row, change))
                row = &change;
        return FieldMatchUnit(row->to, row->from, row->swap);
    };
    return {{rowAt(Index)...}};
}

} // namespace detail

/// The rows of a shared table, in their order, but for those that a changed row names by its destination.
/// A change that names no row is a fault of the tables, thrown as a std::logic_error at start-up.
template <std::size_t Count>
std::array<FieldMatchUnit, Count> withRows(const MatchRow (&shared)[Count], std::initializer_list<MatchRow> changed) {
    return detail::withRows(shared, changed, std::make_index_sequence<Count>());
}

} // namespace broker::ufx
