#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace broker {

/// A record's values by field name, which it lists in the order of the names. Owned by its record and used by one
/// thread at a time.
/// The values lie side by side in the order they came, and a list of their positions keeps the order of the names:
/// a tree would take a node for each value, and a long answer's records would be strewn over memory.
class FieldValues {
public:
    using value_type = std::pair<std::string, boost::any>;

    /// Visits the values in the order of their names.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FieldValues::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator(const value_type* values, const std::uint32_t* position)
            : values_(values), position_(position) {}

        reference operator*() const { return values_[*position_]; }
        pointer operator->() const { return &values_[*position_]; }
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return position_ == other.position_; }
        bool operator!=(const const_iterator& other) const { return position_ != other.position_; }

    private:
        const value_type* values_;
        const std::uint32_t* position_;
    };

    FieldValues() = default;
    /// Of two values with the same name, keeps the first.
    FieldValues(std::initializer_list<value_type> values);
    FieldValues& operator=(std::initializer_list<value_type> values);

    /// The value of that name, which is added empty if there is none. Unlike a tree's, the reference holds only until
    /// the next name is added.
    boost::any& operator[](const std::string& name);
    void reserve(std::size_t count);

    const_iterator begin() const { return {values_.data(), byName_.data()}; }
    const_iterator end() const { return {values_.data(), byName_.data() + byName_.size()}; }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

private:
    std::vector<value_type> values_;    ///< in the order they came
    std::vector<std::uint32_t> byName_; ///< positions in values_, in the order of the names
};

} // namespace broker
