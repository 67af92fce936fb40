// Writes the reference of the host's requests from the module's own tables and rules: to standard output, or into
// the README between its two marker lines, or checks that the README holds it there.
// Usage: request-reference [--check README | --write README]
#include <algorithm>
#include <boost/any.hpp>
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "Futures/FuturesSession.h"
#include "Futures/UnityFunctions.h"
#include "Protocol/ConversionPlan.h"
#include "UfxProtocolConverter.h"

namespace {

using namespace broker;

/// The converter's tables, as the module makes them at start-up, and the rules that it looks up for its plans.
class Tables : public ufx::UfxProtocolConverter {
public:
    Tables() { init(1); }
    using UfxProtocolConverter::req_rule_of;
};

// The switch has no default, so compilers can warn when a new type is not listed. The "?" is for
// values outside the enumeration.
const char* typeName(uni_type type) {
    switch (type) {
        case UNI_INT: return "int";
        case UNI_INT64: return "int64";
        case UNI_DOUBLE: return "double";
        case UNI_STRING: return "string";
        case UNI_BOOL: return "bool";
        case UNI_CHAR: return "char";
        case UNI_LIST: return "list of texts, or one text";
    }
    return "?";
}

// A function counts as a push when it has no request fields and its name starts with a digit. The
// test for an empty name must come before front(). reference() leaves these functions out.
bool isPush(const uni_func& func) {
    return func.request_fields().size() == 0 && !func.name.empty() && std::isdigit(func.name.front());
}

// One row that maps a host function to a counter function, with that counter function. Both are
// references into the tables, so a Served must not outlive the Tables object, which reference()
// keeps until the text is complete.
struct Served {
    const FuncMatchUnit& row;
    const platform_func& counter;
    // Throws boost::bad_any_cast if the number is held as any type other than int.
    int number() const { return boost::any_cast<int>(counter.func_no); }
};

// A host function may have several rows; they are kept in the table's order, which the written
// lists follow. Each row's platformFunc has to be known to the protocol, since the result of
// get_func() is dereferenced directly.
std::vector<Served> servingRows(const Tables& tables, const uni_func& func) {
    std::vector<Served> served;
    for (const FuncMatchUnit& row : tables.get_func_matcher().rows())
        if (row.unityFunc == func.name)
            served.push_back({row, *tables.get_protocol().get_func(row.platformFunc)});
    return served;
}

// Gives null when the row does not map that counter field, so callers test the result first.
const FieldMatchUnit* requestMatch(const Served& served, const std::string& counterField) {
    return served.row.findReqFieldMatch(counterField);
}

/// The counter fields that take a value of the host field, each with the numbers of its functions.
std::string reaches(const std::vector<Served>& served, const uni_field& field) {
    // A vector and not a map, so that the fields are listed in the order in which they are first
    // met.
    std::vector<std::pair<std::string, std::string>> fed; // the field and how, then its functions' numbers
    for (const Served& call : served) {
        for (const PlatformFieldPtr& counter : call.counter.req_fields) {
            const FieldMatchUnit* match = requestMatch(call, counter->name);
            const auto read = ufx::UfxProtocolConverter::rule_reads(counter->name, call.number()).hostFields;
            std::string how;
            // The first way that applies is the one written: a mapping in the row, then an equal
            // name, then a rule that reads the host field. Within a mapping, a value map goes
            // before an adjustment. A counter field that none of them links to the host field is
            // skipped.
            if (match && match->from == field.name) {
                const char* adjusted = ufx::UfxProtocolConverter::adjustment_of(call.row.unityFunc, *match);
                how = match->swap ? "; through its value map" : adjusted ? std::string("; ") + adjusted : "";
            } else if (counter->name == field.name)
                how = "; by name";
            else if (std::find(read.begin(), read.end(), field.name) != read.end())
                how = "; by its rule";
            else
                continue;
            // The key is deliberately unfinished: the opening bracket is there, but the function
            // numbers and the closing bracket are not. Functions that feed the same counter field
            // in the same way share one key and collect their numbers.
            const std::string key = "`" + counter->name + "` (" + how;
            const auto same = std::find_if(fed.begin(), fed.end(), [&](const auto& each) { return each.first == key; });
            const std::string number = std::to_string(call.number());
            if (same == fed.end())
                fed.emplace_back(key, number);
            else
                same->second += ", " + number;
        }
    }
    if (fed.empty())
        return "no";
    std::string text;
    for (const auto& [key, numbers] : fed) {
        // Splits the key right after its bracket to put the numbers in. The key "`f` (; by name"
        // with the numbers "10, 20" becomes "`f` (10, 20; by name)".
        const std::size_t how = key.find(" (") + 2;
        text += (text.empty() ? "" : ", ") + key.substr(0, how) + numbers + key.substr(how) + ")";
    }
    return text;
}

/// A counter field that must have a value, that has no default, and that no rule fills for this function.
bool needsHostValue(const Tables& tables, const uni_func& func, const Served& call, const platform_field& counter) {
    // A default or an optional field means that the counter call can be made without the host's
    // value.
    if (!counter.required || !counter.default_value.empty())
        return false;
    // With no rule to fill the field, nothing but the host can supply it. A field with a rule goes
    // on to the login case below.
    if (tables.req_rule_of(counter) == ConversionPlan::NO_RULE)
        return true;
    // The login is what makes those values.
    return func.name == "login" && ufx::UfxProtocolConverter::rule_reads(counter.name, call.number()).loginAnswer;
}

std::string required(const Tables& tables, const uni_func& func, const std::vector<Served>& served,
                     const uni_field& field) {
    using futures::FuturesSession;
    // These two fields count as required for a login whatever the counter functions ask for.
    const bool makesSession = func.name == "login" && (field.name == FuturesSession::USER_NAME_FIELD ||
                                                       field.name == FuturesSession::ADDRESSES_FIELD);
    bool needed = makesSession || ufx::UfxProtocolConverter::refuses_without(func.name, field.name);
    for (const Served& call : served)
        for (const PlatformFieldPtr& counter : call.counter.req_fields) {
            const FieldMatchUnit* match = requestMatch(call, counter->name);
            // Only a mapping in the row counts here. A field that reaches the counter by name or
            // through a rule does not become required by it. One function that needs the value is
            // enough.
            needed = needed || (match && match->from == field.name && needsHostValue(tables, func, call, *counter));
        }
    if (needed)
        return "yes";
    // The host's table marks the field, but none of the checks above found anything that needs it.
    return field.required ? "marked only" : "no";
}

void writeFunction(std::ostream& out, const Tables& tables, const uni_func& func) {
    const std::vector<Served> served = servingRows(tables, func);
    out << "\n### " << func.name << "\n\n";
    if (served.empty()) {
        out << "No counter function serves it: it is answered without records.\n";
    } else {
        out << "Counter functions:";
        // Several rows may lead to the same counter function, and the set lets each number through
        // once. Its size also chooses the separator: rows with 10, 10 and 20 give " 10", nothing,
        // and ", 20".
        std::set<int> numbers;
        for (const Served& call : served)
            if (numbers.insert(call.number()).second)
                out << (numbers.size() == 1 ? " " : ", ") << call.number();
        out << ".\n";
    }
    out << "\n| field | type | required | reaches the counter |\n|---|---|---|---|\n";
    for (const uni_field& field : func.request_fields())
        out << "| `" << field.name << "` | " << typeName(field.type) << " | " << required(tables, func, served, field)
            << " | " << reaches(served, field) << " |\n";
}

std::string reference() {
    const Tables tables;
    std::ostringstream out;
    // This text explains the words that required() and reaches() write, such as "no", "marked
    // only" and "by name", so it has to change together with them.
    out << "Written by `build/bin/request-reference` from the module's tables and rules; the suite checks that this "
           "section is what\nit writes (`request-reference --write README.md` writes it again).\n\n"
           "Each function's parameters: the host's field, its type, whether a request without it is refused, and the "
           "counter\nfields that take their value from it, with their function's number. \"no\" there: the field "
           "changes nothing at\nthe counter. \"marked only\": the host's table marks the field required, but nothing "
           "refuses a request without it.\nA field that is required only as a counter field needs its value may be "
           "left out when parameters named as\nthose counter fields give them: any parameter named as a field of the "
           "counter function gives that field its value\nwhen no host field does (\"by name\"). A char is sent as its "
           "code: 48, 48.0 and \"48\" are '0'. A value that fills a\ncounter field must be a value of that field's "
           "type, as \"How a request becomes a counter call\" says, or the call is\nrefused with error 1003.\n";
    for (const uni_func& func : futures::UNI_FUNCS)
        if (!isPush(func))
            writeFunction(out, tables, func);
    return out.str();
}

// Both marks include their line break, so the section begins on a fresh line and the end mark
// keeps its own. As files are read in binary, a README with CRLF line ends does not match them.
constexpr std::string_view BEGIN_MARK = "<!-- request reference: begin -->\n";
constexpr std::string_view END_MARK = "<!-- request reference: end -->\n";

// Binary mode keeps each byte as it is, for the exact comparison in main(). A file that cannot be
// opened gives an empty string, in which sectionOf() finds no markers.
std::string readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Where the reference stands in the README: from the end of the first marker line to the start of the second.
std::optional<std::pair<std::size_t, std::size_t>> sectionOf(const std::string& readme) {
    const std::size_t begin = readme.find(BEGIN_MARK);
    const std::size_t end = readme.find(END_MARK);
    // Both marks must be there and in this order. With the first mark at offset 100, the section
    // starts at 134, as the mark is 34 bytes long. An empty section is valid and gives two equal
    // offsets.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return std::nullopt;
    return std::pair(begin + BEGIN_MARK.size(), end);
}

// Returns 2, so that a caller can tell wrong arguments from the 1 that main() returns for a
// missing section or an outdated README.
int usage() {
    std::cerr << "usage: request-reference [--check README | --write README]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string written = reference();
    if (argc == 1) {
        std::cout << written;
        return 0;
    }
    const std::string mode = argv[1];
    // The mode can be read before this check because the case without arguments has returned
    // above.
    if (argc != 3 || (mode != "--check" && mode != "--write"))
        return usage();
    std::string readme = readFile(argv[2]);
    const auto section = sectionOf(readme);
    if (!section) {
        // The marks are printed without their line break, to keep the message on one line.
        std::cerr << argv[2] << " has no lines \"" << BEGIN_MARK.substr(0, BEGIN_MARK.size() - 1) << "\" and \""
                  << END_MARK.substr(0, END_MARK.size() - 1) << "\" around the reference\n";
        return 1;
    }
    const auto [from, to] = *section;
    if (mode == "--write") {
        // Only the text between the marks is replaced, so writing again finds the same section.
        // The whole file is in memory by now, which it must be, because opening the stream empties
        // the file.
        readme.replace(from, to - from, written);
        std::ofstream(argv[2], std::ios::binary) << readme;
        return 0;
    }
    // Compares the whole section byte for byte, so a difference in spacing alone fails the check
    // as well.
    if (readme.compare(from, to - from, written) == 0)
        return 0;
    std::cerr << argv[2] << " does not hold the reference that the tables give; write it again with: "
              << "request-reference --write " << argv[2] << "\n";
    return 1;
}
