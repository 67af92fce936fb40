#pragma once

#include <string_view>

// What the values of a counter field may be, by its type code: "C1" one character, any other code with a "C" a text,
// one with an "N" an integer, and one with an "N" and a "." a decimal. The digits of a code, its lengths, are never
// enforced: the agent gets each field's code with its value. Any thread may call these.
namespace broker {

/// The type code of a field that holds one character.
inline constexpr std::string_view CHARACTER_TYPE_CODE = "C1";

enum class ValueKind { Character, Text, Integer, Decimal, Unknown };

ValueKind valueKindOf(std::string_view typeCode);

/// What keeps `value` from being a value of that kind, in words that follow "value of field [...]"; null when nothing
/// does. A character is one printable ASCII character; a text is UTF-8 without a control character (C0, DEL or C1);
/// a number is the whole text, finite and within the signed 64-bit range, and an integer's is whole but for 0.00001,
/// as the readers of whole numbers count it. A code of no kind judges nothing.
const char* breachOf(std::string_view value, ValueKind kind);

/// Whether a character's code is one of a printable ASCII character, as a one-character field takes it.
bool isPrintableCode(int code);

/// The words of breachOf for a value that cannot be read as the kind at all, such as a document.
const char* notOfKind(ValueKind kind);

} // namespace broker
