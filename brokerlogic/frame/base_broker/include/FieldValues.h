#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/FieldValue.h"

namespace broker {

/// A record's values by field name, which it lists in the order of the names. Owned by its record and used by one
/// thread at a time.
/// The names come from a layout that the records of one kind share: each value lies in its name's slot, which a
/// converter that knows the layout reaches without comparing names. A slot may also take the layout's own value
/// for it, such as the field's default, without a copy. A long answer keeps many records at once, so a slot is
/// small: the record's texts lie one after another in one string of its own.
class FieldValues {
public:
    /// A value where it lies, valid until the record changes. Only the member of its kind counts.
    struct View {
        FieldValue::Kind kind = FieldValue::Kind::None;
        std::int64_t integer = 0; ///< of an int, an int64, a char or a bool
        double real = 0;
        std::string_view text;
        const boost::any* other = nullptr;

        /// Of a value of its own.
        static View of(const FieldValue& value);
        FieldValue value() const;
    };

    /// Names, each with its slot and a value that the records may share. Never changes; any thread may read it.
    class Layout {
    public:
        /// Of two equal names, the first has the slot. `shared` has one value for each name, or none.
        explicit Layout(std::vector<std::string> names, std::vector<FieldValue> shared = {});
        // Its views point into its own values.
        Layout(const Layout&) = delete;
        Layout& operator=(const Layout&) = delete;

        std::size_t size() const { return names_.size(); }
        const std::string& name(std::size_t slot) const { return names_[slot]; }
        const FieldValue& shared(std::size_t slot) const { return shared_[slot]; }
        const View& sharedView(std::size_t slot) const { return sharedViews_[slot]; }
        std::optional<std::size_t> slotOf(const std::string& name) const;
        /// The slots, in the order of their names.
        const std::vector<std::uint32_t>& byName() const { return byName_; }

    private:
        std::vector<std::string> names_;
        std::vector<FieldValue> shared_;
        std::vector<View> sharedViews_;
        std::vector<std::uint32_t> byName_;
    };

    using LayoutPtr = boost::shared_ptr<const Layout>;
    using value_type = std::pair<std::string, FieldValue>;

    /// Visits the values in the order of their names.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const std::string&, View>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator(const FieldValues& values, const std::uint32_t* slot, const std::uint32_t* end);

        reference operator*() const { return {values_->layout_->name(*slot_), values_->viewAt(*slot_)}; }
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
    /// Lets go of every value and name, keeping the room that they took for the values that follow.
    void clear();
    /// Sets the value of a slot of the layout.
    void set(std::size_t slot, const FieldValue& value);
    /// The slot takes the layout's value for it.
    void share(std::size_t slot);

    /// Sets the value of that name, which is added if there is none.
    void set(const std::string& name, const FieldValue& value);

    const_iterator begin() const;
    const_iterator end() const;

private:
    enum class State : std::uint8_t { Unset, Own, Shared };

    struct Slot {
        State state = State::Unset;
        FieldValue::Kind kind = FieldValue::Kind::None;
        std::uint32_t size = 0; ///< of a text
        union {
            std::int64_t integer = 0;
            double real;
            std::size_t place; ///< of a text in `texts_`, or of a value in `others_`
        };
    };

    View viewAt(std::size_t slot) const;
    std::size_t addName(const std::string& name);

    LayoutPtr layout_;
    std::vector<Slot> slots_;
    std::string texts_;
    std::vector<boost::any> others_; ///< of the values of no kind of their own
};

// The walk through the values and the views of them are inline, as every record of a long answer takes them.
inline FieldValues::const_iterator::const_iterator(const FieldValues& values, const std::uint32_t* slot,
                                                   const std::uint32_t* end)
    : values_(&values), slot_(slot), end_(end) {
    skipUnset();
}

inline FieldValues::const_iterator& FieldValues::const_iterator::operator++() {
    ++slot_;
    skipUnset();
    return *this;
}

inline void FieldValues::const_iterator::skipUnset() {
    while (slot_ != end_ && values_->slots_[*slot_].state == State::Unset)
        ++slot_;
}

inline FieldValues::View FieldValues::viewAt(std::size_t slot) const {
    const Slot& place = slots_[slot];
    if (place.state == State::Shared)
        return layout_->sharedView(slot);
    View view;
    view.kind = place.kind;
    switch (place.kind) {
        case FieldValue::Kind::Double: view.real = place.real; break;
        case FieldValue::Kind::Text: view.text = std::string_view(texts_).substr(place.place, place.size); break;
        case FieldValue::Kind::Other: view.other = &others_[place.place]; break;
        default: view.integer = place.integer; break;
    }
    return view;
}

} // namespace broker
