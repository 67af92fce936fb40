#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Tables/MatchRow.h"
#include "Tables/UfxTables.h"

namespace test {
namespace {

using broker::FieldMatchUnit;
using broker::FuncMatchUnit;

using Line = std::vector<std::string>;

const char* const FUNCTION_COLUMNS[] = {"unity function", "counter function", "secondary", "order"};
const char* const MATCH_COLUMNS[] = {"to", "from", "translated"};

/// The rows of the function matcher, each followed by its field matches, one line to each and a tab between values.
std::string textOf(broker::Rows<FuncMatchUnit> table) {
    std::ostringstream out;
    out << "# function\tunity function\tcounter function\tsecondary\torder\n"
        << "# request|answer\tto\tfrom\ttranslated\n";
    for (const FuncMatchUnit& row : table) {
        const int* number = boost::any_cast<int>(&row.platformFunc);
        out << "function\t" << row.unityFunc << '\t' << (number ? std::to_string(*number) : "not an int") << '\t'
            << row.secondary << '\t' << static_cast<int>(row.order) << '\n';
        for (const auto& [side, matches] : {std::pair("request", row.reqMatches), std::pair("answer", row.respMatches)})
            for (const FieldMatchUnit& match : matches)
                out << side << '\t' << match.to << '\t' << match.from << '\t' << match.swap << '\n';
    }
    return out.str();
}

struct Function {
    Line values;
    std::map<std::string, std::vector<Line>> matches; ///< by side
};

std::vector<Function> functionsOf(const std::string& text) {
    std::vector<Function> functions;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream columns(line);
        std::string kind;
        std::getline(columns, kind, '\t');
        Line values;
        for (std::string value; std::getline(columns, value, '\t');)
            values.push_back(value);
        if (kind == "function")
            functions.push_back({values, {{"request", {}}, {"answer", {}}}});
        else if (!functions.empty() && functions.back().matches.count(kind))
            functions.back().matches[kind].push_back(values);
        else
            ADD_FAILURE() << "a line of no function: " << line;
    }
    return functions;
}

template <std::size_t Count>
void expectValues(const Line& built, const Line& recorded, const char* const (&columns)[Count],
                  const std::string& where) {
    EXPECT_EQ(built.size(), Count) << where;
    EXPECT_EQ(recorded.size(), Count) << where << " in the file";
    for (std::size_t i = 0; i < Count && i < built.size() && i < recorded.size(); ++i)
        EXPECT_EQ(built[i], recorded[i]) << where << ", " << columns[i];
}

// Every request and answer match that the function matcher serves is the one recorded, in its place, whatever form
// its table is written in. With REWRITE_MATCH_TABLES in the environment, it records the tables as built instead.
TEST(MatchTable, EveryRowAndValueIsTheRecordedOne) {
    const std::string built = textOf(broker::ufx::UFX_FUNC_MATCH_TABLE);
    if (std::getenv("REWRITE_MATCH_TABLES")) {
        std::ofstream(MATCH_TABLES_FILE) << built;
        GTEST_SKIP() << "rewrote " << MATCH_TABLES_FILE;
    }
    std::ifstream file(MATCH_TABLES_FILE);
    ASSERT_TRUE(file) << MATCH_TABLES_FILE;
    std::ostringstream recorded;
    recorded << file.rdbuf();

    const std::vector<Function> builtFunctions = functionsOf(built);
    const std::vector<Function> recordedFunctions = functionsOf(recorded.str());
    ASSERT_EQ(builtFunctions.size(), recordedFunctions.size()) << "rows of the function matcher";
    for (std::size_t i = 0; i < builtFunctions.size(); ++i) {
        const Function& function = builtFunctions[i];
        const Function& expected = recordedFunctions[i];
        const std::string name =
            "function row " + std::to_string(i) + " (" + expected.values.at(0) + " " + expected.values.at(1) + ")";
        expectValues(function.values, expected.values, FUNCTION_COLUMNS, name);
        for (const auto& [side, rows] : expected.matches) {
            const std::vector<Line>& builtRows = function.matches.at(side);
            EXPECT_EQ(builtRows.size(), rows.size()) << name << ", " << side << " rows";
            for (std::size_t row = 0; row < rows.size() && row < builtRows.size(); ++row)
                expectValues(builtRows[row], rows[row], MATCH_COLUMNS,
                             name + ", " + side + " row " + std::to_string(row) + " (" + rows[row].at(0) + ")");
        }
    }
}

// A change under a misspelt name would leave the shared row in its place unseen.
TEST(MatchTable, AChangeOfNoRowIsRefused) {
    const broker::ufx::MatchRow shared[] = {{"a"}, {"b", "x"}};
    EXPECT_THROW(broker::ufx::withRows(shared, {{"b", "y"}, {"c", "y"}}), std::logic_error);
}

} // namespace
} // namespace test
