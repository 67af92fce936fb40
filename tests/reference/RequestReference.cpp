// Writes the reference of the host's requests from the module's own tables and rules, or checks that a file holds it.
// Usage: request-reference [--check FILE]
#include <algorithm>
#include <boost/any.hpp>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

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

const char* typeName(uni_type type) {
    switch (type) {
        case UNI_INT: return "int";
        case UNI_INT64: return "int64";
        case UNI_DOUBLE: return "double";
        case UNI_STRING: return "string";
        case UNI_BOOL: return "bool";
        case UNI_CHAR: return "char";
        case UNI_LIST: return "list";
    }
    return "?";
}

bool isPush(const uni_func& func) {
    return func.request_fields().size() == 0 && !func.name.empty() && std::isdigit(func.name.front());
}

struct Served {
    const FuncMatchUnit& row;
    const platform_func& counter;
    int number() const { return boost::any_cast<int>(counter.func_no); }
};

std::vector<Served> servingRows(const Tables& tables, const uni_func& func) {
    std::vector<Served> served;
    for (const FuncMatchUnit& row : tables.get_func_matcher().rows())
        if (row.unityFunc == func.name)
            served.push_back({row, *tables.get_protocol().get_func(row.platformFunc)});
    return served;
}

const FieldMatchUnit* requestMatch(const Served& served, const std::string& counterField) {
    return served.row.findReqFieldMatch(counterField);
}

/// The counter fields that take a value of the host field, each with the numbers of its functions.
std::string reaches(const std::vector<Served>& served, const uni_field& field) {
    std::vector<std::pair<std::string, std::string>> fed; // the field and how, then its functions' numbers
    for (const Served& call : served) {
        for (const PlatformFieldPtr& counter : call.counter.req_fields) {
            const FieldMatchUnit* match = requestMatch(call, counter->name);
            const auto read = ufx::UfxProtocolConverter::rule_reads(counter->name, call.number()).hostFields;
            std::string how;
            if (match && match->from == field.name)
                how = match->swap ? "; through its value map" : "";
            else if (counter->name == field.name)
                how = "; by name";
            else if (std::find(read.begin(), read.end(), field.name) != read.end())
                how = "; by its rule";
            else
                continue;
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
        const std::size_t how = key.find(" (") + 2;
        text += (text.empty() ? "" : ", ") + key.substr(0, how) + numbers + key.substr(how) + ")";
    }
    return text;
}

/// A counter field that must have a value, that has no default, and that no rule fills for this function.
bool needsHostValue(const Tables& tables, const uni_func& func, const Served& call, const platform_field& counter) {
    if (!counter.required || !counter.default_value.empty())
        return false;
    if (tables.req_rule_of(counter) == ConversionPlan::NO_RULE)
        return true;
    // The login is what makes those values.
    return func.name == "login" && ufx::UfxProtocolConverter::rule_reads(counter.name, call.number()).loginAnswer;
}

std::string required(const Tables& tables, const uni_func& func, const std::vector<Served>& served,
                     const uni_field& field) {
    using futures::FuturesSession;
    const bool makesSession = func.name == "login" && (field.name == FuturesSession::USER_NAME_FIELD ||
                                                       field.name == FuturesSession::ADDRESSES_FIELD);
    bool needed = makesSession || ufx::UfxProtocolConverter::refuses_without(func.name, field.name);
    for (const Served& call : served)
        for (const PlatformFieldPtr& counter : call.counter.req_fields) {
            const FieldMatchUnit* match = requestMatch(call, counter->name);
            needed = needed || (match && match->from == field.name && needsHostValue(tables, func, call, *counter));
        }
    if (needed)
        return "yes";
    return field.required ? "marked only" : "no";
}

void writeFunction(std::ostream& out, const Tables& tables, const uni_func& func) {
    const std::vector<Served> served = servingRows(tables, func);
    out << "\n## " << func.name << "\n\n";
    if (served.empty()) {
        out << "No counter function serves it: it is answered without records.\n";
    } else {
        out << "Counter functions:";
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
    out << "# The host's requests\n\n"
           "Written by `build/bin/request-reference` from the module's tables and rules; the suite checks that this "
           "file is what\nit writes (`request-reference > REQUESTS.md` writes it again).\n\n"
           "Each function's parameters: the host's field, its type, whether a request without it is refused, and the "
           "counter\nfields that take their value from it, with their function's number. \"no\" there: the field "
           "changes nothing at\nthe counter. \"marked only\": the host's table marks the field required, but nothing "
           "refuses a request without it.\nA field that is required only as a counter field needs its value may be "
           "left out when parameters named as\nthose counter fields give them: any parameter named as a field of the "
           "counter function gives that field its value\nwhen no host field does (\"by name\"). A char is sent as its "
           "code: 48, 48.0 and \"48\" are '0'.\n";
    for (const uni_func& func : futures::UNI_FUNCS)
        if (!isPush(func))
            writeFunction(out, tables, func);
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    const std::string written = reference();
    if (argc == 1) {
        std::cout << written;
        return 0;
    }
    if (argc != 3 || std::string(argv[1]) != "--check") {
        std::cerr << "usage: request-reference [--check FILE]\n";
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (held == written)
        return 0;
    std::cerr << argv[2] << " is not what the tables give; write it again with: request-reference > " << argv[2]
              << "\n";
    return 1;
}
