#include "FieldValues.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <numeric>

namespace broker {
namespace {

using Kind = FieldValue::Kind;

/// Most records' texts fit, so that a record costs one block for them.
constexpr std::size_t TEXT_ROOM = 128;

} // namespace

FieldValues::Layout::Layout(std::vector<std::string> names, std::vector<FieldValue> shared)
    : names_(std::move(names)), shared_(std::move(shared)) {
    shared_.resize(names_.size());
    for (const FieldValue& value : shared_)
        sharedViews_.push_back(View::of(value));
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

FieldValues::View FieldValues::View::of(const FieldValue& value) {
    View view;
    view.kind = value.kind();
    switch (view.kind) {
        case Kind::Int: view.integer = value.asInt(); break;
        case Kind::Int64: view.integer = value.asInt64(); break;
        case Kind::Double: view.real = value.asDouble(); break;
        case Kind::Char: view.integer = value.asChar(); break;
        case Kind::Bool: view.integer = value.asBool(); break;
        case Kind::Text: view.text = value.asText(); break;
        case Kind::Other: view.other = &value.asOther(); break;
        case Kind::None: break;
    }
    return view;
}

FieldValue FieldValues::View::value() const {
    switch (kind) {
        case Kind::Int: return static_cast<int>(integer);
        case Kind::Int64: return integer;
        case Kind::Double: return real;
        case Kind::Char: return static_cast<char>(integer);
        case Kind::Bool: return integer != 0;
        case Kind::Text: return std::string(text);
        case Kind::Other: return *other;
        case Kind::None: break;
    }
    return {};
}

FieldValues::FieldValues(std::initializer_list<value_type> values) {
    *this = values;
}

FieldValues& FieldValues::operator=(std::initializer_list<value_type> values) {
    std::vector<std::string> names;
    names.reserve(values.size());
    for (const auto& value : values)
        names.push_back(value.first);
    *this = FieldValues();
    layout_ = boost::make_shared<Layout>(std::move(names));
    slots_.resize(layout_->size());
    for (const auto& [name, value] : values)
        if (const std::size_t slot = *layout_->slotOf(name); slots_[slot].state == State::Unset)
            set(slot, value);
    return *this;
}

void FieldValues::lay_out(LayoutPtr layout) {
    // Without a layout there are no values to keep, as for every record that a converter fills.
    if (!layout_) {
        layout_ = std::move(layout);
        slots_.resize(layout_->size());
        return;
    }
    const FieldValues before = std::move(*this);
    *this = FieldValues();
    layout_ = std::move(layout);
    slots_.resize(layout_->size());
    for (const auto& [name, value] : before)
        set(name, value.value());
}

void FieldValues::clear() {
    layout_.reset();
    slots_.clear();
    texts_.clear();
    others_.clear();
}

// A text that replaces another leaves the old one's bytes unused, which only a rule that overwrites a value costs.
void FieldValues::set(std::size_t slot, const FieldValue& value) {
    Slot& place = slots_[slot];
    place.state = State::Own;
    place.kind = value.kind();
    switch (place.kind) {
        case Kind::Int: place.integer = value.asInt(); break;
        case Kind::Int64: place.integer = value.asInt64(); break;
        case Kind::Double: place.real = value.asDouble(); break;
        case Kind::Char: place.integer = value.asChar(); break;
        case Kind::Bool: place.integer = value.asBool(); break;
        case Kind::Text:
            if (texts_.capacity() < TEXT_ROOM)
                texts_.reserve(TEXT_ROOM);
            place.place = texts_.size();
            place.size = static_cast<std::uint32_t>(value.asText().size());
            texts_ += value.asText();
            break;
        case Kind::Other:
            place.place = others_.size();
            others_.push_back(value.asOther());
            break;
        case Kind::None: break;
    }
}

void FieldValues::share(std::size_t slot) {
    slots_[slot].state = State::Shared;
}

void FieldValues::set(const std::string& name, const FieldValue& value) {
    const auto slot = layout_ ? layout_->slotOf(name) : std::nullopt;
    set(slot ? *slot : addName(name), value);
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
