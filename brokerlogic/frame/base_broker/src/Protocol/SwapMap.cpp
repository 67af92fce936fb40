#include "Protocol/SwapMap.h"

#include "Common/Text.h"

namespace utils {
namespace {

template <class Key, class Pairs>
const boost::any* pairOf(const boost::any& value, const Pairs& pairs) {
    const auto* key = pairs.empty() ? nullptr : boost::any_cast<Key>(&value);
    const auto found = key ? pairs.find(*key) : pairs.end();
    return found == pairs.end() ? nullptr : &found->second;
}

template <class Key, class Pairs>
const typename Pairs::mapped_type* pairOfKey(const Key& key, const Pairs& pairs) {
    const auto found = pairs.find(key);
    return found == pairs.end() ? nullptr : &found->second;
}

/// A value of a kind of key that an index has.
bool isIndexedKind(const broker::HostValue& value) {
    using Held = broker::HostValue::Held;
    return value.held() == Held::Char || value.held() == Held::Int || value.held() == Held::Text;
}

/// The pair of a value of an indexed kind, among the pairs of each kind of key.
template <class Characters, class Integers, class Texts>
const typename Characters::mapped_type* pairOfHeld(const broker::HostValue& value, const Characters& characters,
                                                   const Integers& integers, const Texts& texts) {
    using Held = broker::HostValue::Held;
    if (value.held() == Held::Char)
        return pairOfKey(value.character(), characters);
    if (value.held() == Held::Int)
        return pairOfKey(value.integer(), integers);
    return pairOfKey(std::string_view(value.text()), texts);
}

template <class Key, class Pairs, class TypedPairs, class TextPairs>
bool addPair(const boost::any& key, const boost::any& value, Pairs& pairs, TypedPairs& typedPairs,
             TextPairs& textPairs) {
    const auto* typed = boost::any_cast<Key>(&key);
    return typed && pairs.emplace(*typed, value).second && typedPairs.emplace(*typed, value).second &&
           textPairs.emplace(*typed, anyToString(value)).second;
}

} // namespace

const boost::any* SwapMap::Entry::find(const boost::any& value) const {
    const boost::any* translated = nullptr;
    if (indexed) {
        translated = pairOf<char>(value, byCharacter);
        if (!translated)
            translated = pairOf<int>(value, byInteger);
        if (!translated)
            translated = pairOf<std::string>(value, byText);
    } else if (const auto found = values.find(value); found != values.end() && found->first.type() == value.type()) {
        translated = &found->second;
    }
    if (!translated && !default_value.empty())
        translated = &default_value;
    return translated;
}

bool SwapMap::Entry::translate(const broker::FieldValue& value, broker::FieldValue& out) const {
    using Kind = broker::FieldValue::Kind;
    if (!indexed) {
        const boost::any* translated = find(value.toAny());
        if (translated)
            out = *translated;
        return translated != nullptr;
    }
    const broker::FieldValue* translated = nullptr;
    if (value.is(Kind::Char))
        translated = pairOfKey(value.asChar(), typedByCharacter);
    else if (value.is(Kind::Int))
        translated = pairOfKey(value.asInt(), typedByInteger);
    else if (value.is(Kind::Text))
        translated = pairOfKey(value.asText(), typedByText);
    if (!translated && !typedDefault.empty())
        translated = &typedDefault;
    if (translated)
        out = *translated;
    return translated != nullptr;
}

void SwapMap::Entry::index() {
    byCharacter.clear();
    byInteger.clear();
    byText.clear();
    typedByCharacter.clear();
    typedByInteger.clear();
    typedByText.clear();
    textByCharacter.clear();
    textByInteger.clear();
    textByText.clear();
    typedDefault = default_value;
    defaultText = default_value.empty() ? std::nullopt : std::optional(anyToString(default_value));
    const auto keyType = values.empty() ? nullptr : &values.begin()->first.type();
    indexed = true;
    for (const auto& [key, value] : values)
        indexed = indexed && key.type() == *keyType &&
                  (addPair<char>(key, value, byCharacter, typedByCharacter, textByCharacter) ||
                   addPair<int>(key, value, byInteger, typedByInteger, textByInteger) ||
                   addPair<std::string>(key, value, byText, typedByText, textByText));
}

const boost::any& SwapMap::Entry::swap(const boost::any& value) const {
    if (const auto* translated = find(value))
        return *translated;
    throw pairNotFound();
}

const boost::any* SwapMap::Entry::find(const broker::HostValue& value) const {
    // The kinds of key that the index has; the others, and a map without it, take the general road.
    if (!indexed || !isIndexedKind(value))
        return find(value.toAny());
    const boost::any* translated = pairOfHeld(value, byCharacter, byInteger, byText);
    return translated || default_value.empty() ? translated : &default_value;
}

std::optional<std::string> SwapMap::Entry::findString(const broker::HostValue& value) const {
    if (value.isEmptyText())
        return std::string();
    // As find, from the texts that the index made.
    if (indexed && isIndexedKind(value)) {
        const std::string* text = pairOfHeld(value, textByCharacter, textByInteger, textByText);
        return text ? std::optional(*text) : defaultText;
    }
    const boost::any* translated = find(value);
    return translated ? std::optional(anyToString(*translated)) : std::nullopt;
}

std::string SwapMap::Entry::pairNotFound() const {
    return broker::formatText("swap value pair [%s-%s] not found", from, to);
}

void SwapMap::load(const SwapMapDef* rows, int count) {
    for (const SwapMapDef* row = rows; row - rows < count; ++row) {
        Entry& entry = maps_[row->from][row->to];
        entry.from = row->from;
        entry.to = row->to;
        entry.default_value = row->default_value;
        for (int index = 0; index < row->count; ++index)
            entry.values[row->values[index].from] = row->values[index].to;
        entry.index();
    }
}

const SwapMap::Entry* SwapMap::findMap(const std::string& from, const std::string& to) const {
    const auto source = maps_.find(from);
    if (source != maps_.end())
        if (const auto found = source->second.find(to); found != source->second.end())
            return &found->second;
    return nullptr;
}

const SwapMap::Entry& SwapMap::getMap(const std::string& from, const std::string& to) const {
    if (const Entry* map = findMap(from, to))
        return *map;
    throw mapNotFound(from, to);
}

std::string SwapMap::mapNotFound(const std::string& from, const std::string& to) {
    return broker::formatText("swap value map [%s-%s] not found", from, to);
}

const boost::any& SwapMap::swap(const std::string& from, const std::string& to, const boost::any& value) const {
    return getMap(from, to).swap(value);
}

std::string& SwapMap::swapString(std::string& out, const std::string& from, const std::string& to,
                                 const boost::any& value) const {
    const auto* text = boost::any_cast<std::string>(&value);
    return out = text && text->empty() ? std::string() : anyToString(swap(from, to, value));
}

} // namespace utils
