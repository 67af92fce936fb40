#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/FieldValue.h"

namespace broker {

/// A record's values by field name, which it lists in the order of the names. Owned by its record and used by one
/// thread at a time.
/// The names come from a layout that the records of one kind share: each value lies in its name's slot, which a
/// converter that knows the layout reaches without comparing names. A slot may also take the layout's own value
/// for it, such as the field's default, without a copy.
class FieldValues {
public:
    /// Names, each with its slot and a value that the records may share. Never changes; any thread may read it.
    class Layout {
    public:
        /// Of two equal names, the first has the slot. `shared` has one value for each name, or none.
        explicit Layout(std::vector<std::string> names, std::vector<FieldValue> shared = {});

        std::size_t size() const { return names_.size(); }
        const std::string& name(std::size_t slot) const { return names_[slot]; }
        const FieldValue& shared(std::size_t slot) const { return shared_[slot]; }
        std::optional<std::size_t> slotOf(const std::string& name) const;
        /// The slots, in the order of their names.
        const std::vector<std::uint32_t>& byName() const { return byName_; }

    private:
        std::vector<std::string> names_;
        std::vector<FieldValue> shared_;
        std::vector<std::uint32_t> byName_;
    };

    using LayoutPtr = boost::shared_ptr<const Layout>;
    using value_type = std::pair<std::string, FieldValue>;

    /// Visits the values in the order of their names.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const std::string&, const FieldValue&>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator(const FieldValues& values, const std::uint32_t* slot, const std::uint32_t* end);

        reference operator*() const { return {values_->layout_->name(*slot_), values_->valueAt(*slot_)}; }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return slot_ == other.slot_; }
        bool operator!=(const const_iterator& other) const { return slot_ != other.slot_; }

    private:
        void skipUnset();

        const FieldValues* values_;
        const std::uint32_t* slot_;
        const std::uint32_t* end_;
    };

    FieldValues() = default;
    /// Of two values with the same name, keeps the first.
    FieldValues(std::initializer_list<value_type> values);
    FieldValues& operator=(std::initializer_list<value_type> values);

    /// Takes the names of `layout`, keeping the values it has.
    void lay_out(LayoutPtr layout);
    /// The value of a slot of the layout, which becomes the record's own.
    FieldValue& at(std::size_t slot);
    /// The slot takes the layout's value for it.
    void share(std::size_t slot);

    /// The value of that name, which is added empty if there is none. Unlike a tree's, the reference holds only until
    /// the next name is added.
    FieldValue& operator[](const std::string& name);
    /// Null when it has no value of that name.
    const FieldValue* find(const std::string& name) const;

    const_iterator begin() const;
    const_iterator end() const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    enum class State : std::uint8_t { Unset, Own, Shared };

    struct Slot {
        FieldValue own;
        State state = State::Unset;
    };

    const FieldValue& valueAt(std::size_t slot) const;
    std::size_t addName(const std::string& name);

    LayoutPtr layout_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace broker
