#include "FieldValues.h"

#include <algorithm>

namespace broker {

FieldValues::FieldValues(std::initializer_list<value_type> values) {
    *this = values;
}

FieldValues& FieldValues::operator=(std::initializer_list<value_type> values) {
    values_.clear();
    byName_.clear();
    reserve(values.size());
    for (const auto& [name, value] : values) {
        const std::size_t before = size();
        boost::any& slot = (*this)[name];
        if (size() > before)
            slot = value;
    }
    return *this;
}

boost::any& FieldValues::operator[](const std::string& name) {
    const auto place = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [this](std::uint32_t position, const std::string& wanted) { return values_[position].first < wanted; });
    if (place != byName_.end() && values_[*place].first == name)
        return values_[*place].second;

    const auto added = byName_.insert(place, static_cast<std::uint32_t>(values_.size()));
    try {
        return values_.emplace_back(name, boost::any()).second;
    } catch (...) {
        byName_.erase(added);
        throw;
    }
}

void FieldValues::reserve(std::size_t count) {
    values_.reserve(count);
    byName_.reserve(count);
}

} // namespace broker
