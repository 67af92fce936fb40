#include "FieldValues.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <numeric>

namespace broker {

FieldValues::Layout::Layout(std::vector<std::string> names, std::vector<FieldValue> shared)
    : names_(std::move(names)), shared_(std::move(shared)) {
    shared_.resize(names_.size());
    std::vector<std::uint32_t> slots(names_.size());
    std::iota(slots.begin(), slots.end(), 0);
    std::stable_sort(slots.begin(), slots.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return names_[a] < names_[b]; });
    const auto later = std::unique(slots.begin(), slots.end(),
                                   [this](std::uint32_t a, std::uint32_t b) { return names_[a] == names_[b]; });
    slots.erase(later, slots.end());
    byName_ = std::move(slots);
}

std::optional<std::size_t> FieldValues::Layout::slotOf(const std::string& name) const {
    const auto place =
        std::lower_bound(byName_.begin(), byName_.end(), name,
                         [this](std::uint32_t slot, const std::string& wanted) { return names_[slot] < wanted; });
    if (place == byName_.end() || names_[*place] != name)
        return std::nullopt;
    return *place;
}

FieldValues::const_iterator::const_iterator(const FieldValues& values, const std::uint32_t* slot,
                                            const std::uint32_t* end)
    : values_(&values), slot_(slot), end_(end) {
    skipUnset();
}

FieldValues::const_iterator& FieldValues::const_iterator::operator++() {
    ++slot_;
    skipUnset();
    return *this;
}

void FieldValues::const_iterator::skipUnset() {
    while (slot_ != end_ && values_->slots_[*slot_].state == State::Unset)
        ++slot_;
}

FieldValues::FieldValues(std::initializer_list<value_type> values) {
    *this = values;
}

FieldValues& FieldValues::operator=(std::initializer_list<value_type> values) {
    std::vector<std::string> names;
    names.reserve(values.size());
    for (const auto& value : values)
        names.push_back(value.first);
    layout_ = boost::make_shared<Layout>(std::move(names));
    slots_.assign(layout_->size(), {});
    count_ = 0;
    for (const auto& [name, value] : values)
        if (const std::size_t slot = *layout_->slotOf(name); slots_[slot].state == State::Unset)
            at(slot) = value;
    return *this;
}

void FieldValues::lay_out(LayoutPtr layout) {
    const FieldValues before = std::move(*this);
    layout_ = std::move(layout);
    slots_.assign(layout_->size(), {});
    count_ = 0;
    for (const auto& [name, value] : before)
        (*this)[name] = value;
}

FieldValue& FieldValues::at(std::size_t slot) {
    Slot& place = slots_[slot];
    if (place.state == State::Unset)
        ++count_;
    else if (place.state == State::Shared)
        place.own = layout_->shared(slot);
    place.state = State::Own;
    return place.own;
}

void FieldValues::share(std::size_t slot) {
    Slot& place = slots_[slot];
    if (place.state == State::Unset)
        ++count_;
    place.own = FieldValue();
    place.state = State::Shared;
}

FieldValue& FieldValues::operator[](const std::string& name) {
    const auto slot = layout_ ? layout_->slotOf(name) : std::nullopt;
    return at(slot ? *slot : addName(name));
}

const FieldValue* FieldValues::find(const std::string& name) const {
    const auto slot = layout_ ? layout_->slotOf(name) : std::nullopt;
    if (!slot || slots_[*slot].state == State::Unset)
        return nullptr;
    return &valueAt(*slot);
}

FieldValues::const_iterator FieldValues::begin() const {
    if (!layout_)
        return {*this, nullptr, nullptr};
    const auto& byName = layout_->byName();
    return {*this, byName.data(), byName.data() + byName.size()};
}

FieldValues::const_iterator FieldValues::end() const {
    if (!layout_)
        return {*this, nullptr, nullptr};
    const auto& byName = layout_->byName();
    return {*this, byName.data() + byName.size(), byName.data() + byName.size()};
}

const FieldValue& FieldValues::valueAt(std::size_t slot) const {
    return slots_[slot].state == State::Shared ? layout_->shared(slot) : slots_[slot].own;
}

// The layout may be shared, so the record takes one of its own.
std::size_t FieldValues::addName(const std::string& name) {
    std::vector<std::string> names;
    std::vector<FieldValue> shared;
    const std::size_t known = layout_ ? layout_->size() : 0;
    names.reserve(known + 1);
    shared.reserve(known + 1);
    for (std::size_t slot = 0; slot < known; ++slot) {
        names.push_back(layout_->name(slot));
        shared.push_back(layout_->shared(slot));
    }
    names.push_back(name);
    layout_ = boost::make_shared<Layout>(std::move(names), std::move(shared));
    slots_.emplace_back();
    return known;
}

} // namespace broker
