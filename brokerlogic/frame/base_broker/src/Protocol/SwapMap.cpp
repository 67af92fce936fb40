#include "Protocol/SwapMap.h"

#include "Common/Text.h"

namespace utils {
namespace {

bool isEmptyText(const boost::any& value) {
    const auto* text = boost::any_cast<std::string>(&value);
    return text && text->empty();
}

} // namespace

const boost::any* SwapMap::Entry::find(const boost::any& value) const {
    const auto found = values.find(value);
    if (found != values.end() && found->first.type() == value.type())
        return &found->second;
    return default_value.empty() ? nullptr : &default_value;
}

const boost::any& SwapMap::Entry::swap(const boost::any& value) const {
    if (const auto* translated = find(value))
        return *translated;
    throw pairNotFound();
}

std::string SwapMap::Entry::swapString(const boost::any& value) const {
    return isEmptyText(value) ? std::string() : anyToString(swap(value));
}

std::string SwapMap::Entry::pairNotFound() const {
    return broker::formatText("swap value pair [%s-%s] not found", from, to);
}

void SwapMap::load(const SwapMapDef* rows, int count) {
    for (const SwapMapDef* row = rows; row - rows < count; ++row) {
        Entry& entry = maps_[{row->from, row->to}];
        entry.from = row->from;
        entry.to = row->to;
        entry.default_value = row->default_value;
        for (int index = 0; index < row->count; ++index)
            entry.values[row->values[index].from] = row->values[index].to;
    }
}

const SwapMap::Entry& SwapMap::getMap(const std::string& from, const std::string& to) const {
    const auto found = maps_.find({from, to});
    if (found == maps_.end())
        throw broker::formatText("swap value map [%s-%s] not found", from, to);
    return found->second;
}

const boost::any& SwapMap::swap(const std::string& from, const std::string& to, const boost::any& value) const {
    return getMap(from, to).swap(value);
}

std::string& SwapMap::swapString(std::string& out, const std::string& from, const std::string& to,
                                 const boost::any& value) const {
    return out = isEmptyText(value) ? std::string() : getMap(from, to).swapString(value);
}

} // namespace utils
