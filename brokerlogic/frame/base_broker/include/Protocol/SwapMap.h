#pragma once

#include <map>
#include <optional>

#include "Common/AnyValue.h"
#include "Common/FieldValue.h"
#include "Common/HostValue.h"

namespace utils {

/// One pair of a value map. A row of a static table; any thread may read it.
struct SwapValuePair {
    boost::any from;
    boost::any to;
};

/// One value map, as a row of a static table; any thread may read it.
struct SwapMapDef {
    template <int Count>
    SwapMapDef(const char* from, const char* to, const SwapValuePair (&values)[Count], boost::any default_value = {})
        : from(from), to(to), values(values), count(Count), default_value(std::move(default_value)) {}

    const char* from;
    const char* to;
    const SwapValuePair* values;
    int count;
    boost::any default_value;
};

/// Translates the values of one field into those of another. Owned by the converter; once loaded, any thread may
/// read it. A missing map or pair is thrown as a std::string.
class SwapMap {
public:
    /// The map of one pair of fields.
    struct Entry {
        /// The value's pair, else the default, else null. A value of another held type has no pair.
        const boost::any* find(const boost::any& value) const;
        const boost::any* find(const broker::HostValue& value) const;
        const boost::any& swap(const boost::any& value) const;
        /// As find, as a text, or nothing for a value without a pair. The empty text stays empty.
        std::optional<std::string> findString(const broker::HostValue& value) const;
        std::string pairNotFound() const;
        /// As find, for a value held by its type: sets `out` to the pair's value, else to the default, else leaves it
        /// and gives false.
        bool translate(const broker::FieldValue& value, broker::FieldValue& out) const;
        /// Copies the pairs into the map of their keys' type, when they all have one of those below.
        void index();

        std::string from;
        std::string to;
        std::map<boost::any, boost::any, broker::AnyLess> values;
        boost::any default_value;

        // A lookup in these compares no boost::any.
        bool indexed = false;
        std::map<char, boost::any> byCharacter;
        std::map<int, boost::any> byInteger;
        std::map<std::string, boost::any, std::less<>> byText;
        // The same pairs, with the values held by their types, for a lookup that makes no boost::any.
        std::map<char, broker::FieldValue> typedByCharacter;
        std::map<int, broker::FieldValue> typedByInteger;
        std::map<std::string, broker::FieldValue, std::less<>> typedByText;
        broker::FieldValue typedDefault;
        // The same pairs, with the values as texts, for findString.
        std::map<char, std::string> textByCharacter;
        std::map<int, std::string> textByInteger;
        std::map<std::string, std::string, std::less<>> textByText;
        std::optional<std::string> defaultText;
    };

    SwapMap() = default;
    SwapMap(const SwapMapDef* rows, int count) { load(rows, count); }
    virtual ~SwapMap() = default;

    /// Rows for the same fields are merged; the later pair and the later default win.
    void load(const SwapMapDef* rows, int count);

    /// Null when the fields have no map.
    const Entry* findMap(const std::string& from, const std::string& to) const;
    const Entry& getMap(const std::string& from, const std::string& to) const;
    static std::string mapNotFound(const std::string& from, const std::string& to);
    const boost::any& swap(const std::string& from, const std::string& to, const boost::any& value) const;
    /// As swap, as a text; the empty text stays empty, even without a map.
    /// Kept for the generic frame; this module has no caller.
    std::string& swapString(std::string& out, const std::string& from, const std::string& to,
                            const boost::any& value) const;

private:
    /// By the source field, then by the destination field.
    std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> maps_;
};

} // namespace utils
