#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace broker {

/// A view of a static table, which any thread may read. It only holds an address and a count, so it may be made
/// before the rows are initialised.
template <class Row>
class Rows {
public:
    constexpr Rows() = default;
    constexpr Rows(const Row* first, std::size_t count) : first_(first), count_(count) {}
    template <std::size_t Count>
    constexpr Rows(const Row (&table)[Count]) : Rows(table, Count) {}
    template <std::size_t Count>
    constexpr Rows(const std::array<Row, Count>& table) : Rows(table.data(), Count) {}

    constexpr const Row* begin() const { return first_; }
    constexpr const Row* end() const { return first_ + count_; }
    constexpr std::size_t size() const { return count_; }

private:
    const Row* first_ = nullptr;
    std::size_t count_ = 0;
};

/// The first row that satisfies `wanted`, or null.
template <class Range, class Predicate>
auto findRow(const Range& rows, Predicate wanted) {
    const auto found = std::find_if(rows.begin(), rows.end(), wanted);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace broker
