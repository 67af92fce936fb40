#include "Futures/FuturesUnityPacket.h"
#include "Futures/UnityFunctions.h"
#include "Protocol/UniformProtocol.h"
#include "support/Documents.h"
#include "support/LogCapture.h"
#include "support/Thrown.h"

// Takes the place of the platform's, which changes nothing and so would hide a wrong key.
namespace utils {
std::string decryptPassword(const std::string& key, const std::string& text) {
    return text + " decrypted with " + key;
}
} // namespace utils

namespace test {
namespace {

using namespace broker;
using namespace broker::futures;
using boost::any_cast;

const uni_func* definition(const std::string& name) {
    return UniformProtocol(UNI_FUNCS, std::size(UNI_FUNCS)).getFunc(name);
}

template <class Request>
boost::any read(const std::string& func, const std::string& json, const std::string& field) {
    boost::any value;
    return Request(definition(func), doc(json)).get_val_by_name(value, field, "key");
}

template <class Holder>
Holder withRecords(Holder holder, int count) {
    for (int n = 1; n <= count; ++n) {
        holder.records.push_back(holder.create_record());
        holder.records.back()->values = {{"n", n}, {"Flag", 'A'}};
    }
    return holder;
}

TEST(UnityRequest, FuturesFormReadsTypedValues) {
    const LogCapture log;
    EXPECT_EQ(any_cast<char>(read<FuturesUnityReq>("order", "{'HedgeFlag': 49}", "HedgeFlag")), '1');
    EXPECT_EQ(any_cast<char>(read<FuturesUnityReq>("order", "{'HedgeFlag': '1'}", "HedgeFlag")), '\1');
    EXPECT_EQ(any_cast<double>(read<FuturesUnityReq>("order", "{'Volume': 3}", "Volume")), 3.0);
    EXPECT_EQ(any_cast<std::string>(read<FuturesUnityReq>("order", "{'OrderRef': ''}", "OrderRef")), "");
    EXPECT_EQ(any_cast<std::string>(read<FuturesUnityReq>("login", "{'userName': 7}", "userName")), "7");
    EXPECT_EQ(any_cast<std::string>(read<FuturesUnityReq>("login", "{'password': 'p'}", "password")),
              "p decrypted with key");
    EXPECT_TRUE(read<FuturesUnityReq>("order", "{}", "OrderRef").empty());
    EXPECT_THAT(log.lines(), testing::ElementsAre("DEBUG value of field [OrderRef] not found"));
    EXPECT_THAT(log.lastLocation(), testing::EndsWith("src/Futures/FuturesUnityPacket.cpp get_val"));
}

TEST(UnityRequest, FuturesFormFailsWithTexts) {
    const LogCapture log;
    const std::array<const char*, 4> cases[] = {
        {"logout", "{}", "userName", "undef unity func [logout]"},
        {"order", "{}", "Price", "value of required unity field [Price] not found"},
        {"order", "{'Price': {}}", "Price", "get value error, field [Price], undef value type of field [Price]"},
        {"login", "{}", "addresses", "get value error, field [addresses], undef value type of unity field"},
        {"order", "{'Direction': ''}", "Direction",
         "get value error, field [Direction], value of field [Direction] is not a whole number in range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrownText([&] { read<FuturesUnityReq>(c[0], c[1], c[2]); }), c[3]);
}

// The form that does not throw reports what the other throws, and gives no value.
TEST(UnityRequest, BothFormsFailAlike) {
    const LogCapture log;
    const std::array<const char*, 4> cases[] = {
        {"order", "{}", "Price", "value of required unity field [Price] not found"},
        {"order", "{'Price': {}}", "Price", "get value error, field [Price], undef value type of field [Price]"},
        {"order", "{}", "Nothing", "req unity field [Nothing] not found in func [order]"},
    };
    for (const auto& c : cases) {
        std::optional<Failure> failure;
        EXPECT_TRUE(FuturesUnityReq(definition(c[0]), doc(c[1])).find_val_by_name(c[2], "", failure).empty());
        ASSERT_TRUE(failure) << c[2];
        EXPECT_EQ(failure->reason, c[3]);
    }
    std::optional<Failure> failure;
    const uni_field side("side", "", UNI_CHAR, UNI_REQUIRED);
    EXPECT_TRUE(unity_req(nullptr, {}).get_val(doc("{'side': null}"), side, "", failure).empty());
    ASSERT_TRUE(failure);
    EXPECT_THROW(failure->raise(), std::invalid_argument);
    EXPECT_EQ(failure->wording(), "std::exception, undef value type of field [side]");
}

TEST(UnityRequest, GenericFormReadsCharactersFromTextsAndFallsBackToTheDefault) {
    const LogCapture log;
    const unity_req request(nullptr, {});
    const uni_field side("side", "", UNI_CHAR, UNI_REQUIRED, 'D');
    EXPECT_EQ(any_cast<char>(request.get_val(doc("{'side': 'Buy'}"), side, "")), 'B');
    EXPECT_EQ(any_cast<char>(request.get_val(doc("{'side': 66}"), side, "")), '6');
    EXPECT_EQ(any_cast<char>(request.get_val(doc("{'side': ''}"), side, "")), 'D');
    EXPECT_EQ(any_cast<char>(request.get_val(doc("{}"), side, "")), 'D');
    EXPECT_THAT(log.lines(), testing::ElementsAre("DEBUG value of field [side] not found"));
    EXPECT_THAT(log.lastLocation(), testing::EndsWith("src/UnityPacket.cpp get_val"));
}

TEST(UnityRequest, GenericFormReadsTheAccountTypeAsACode) {
    const LogCapture log;
    const unity_req request(nullptr, {});
    EXPECT_EQ(any_cast<char>(request.get_val(doc("{'accountType': 49}"), {"accountType", "", UNI_CHAR, true}, "")),
              '1');
}

TEST(UnityRequest, GenericFormFailsWithExceptions) {
    const LogCapture log;
    const unity_req request(nullptr, {});
    const uni_field side("side", "", UNI_CHAR, UNI_REQUIRED, 'D');
    EXPECT_THROW(request.get_val(doc("{'side': null}"), side, ""), std::invalid_argument);
    EXPECT_THROW(read<unity_req>("order", "{}", "Price"), std::logic_error);
    EXPECT_THROW(read<unity_req>("order", "{}", "OrderSysID"), std::runtime_error);
}

TEST(UnityRequest, KeepsOnlyWhatReadsTheSameAgain) {
    const LogCapture log("DEBUG");
    static const uni_field fields[] = {{"user", "", UNI_STRING, UNI_OPTIONAL},
                                       {"password", "", UNI_STRING, UNI_OPTIONAL},
                                       {"side", "", UNI_CHAR, UNI_OPTIONAL, 'D'}};
    static const uni_func deal = {"deal", fields, {}, false};
    const unity_req request(&deal, doc("{'user': 'u', 'password': 'p'}"));
    HostValue value;
    for (const uni_field& field : fields) {
        request.keep(field, HostValue(request.read(value, field, "")));
    }
    const auto readAgain = [&](const uni_field& field) { return request.read(value, field, "key").toText(); };
    EXPECT_EQ(readAgain(fields[0]), "u");
    // A password reads by its key, and a default with its DEBUG line.
    EXPECT_EQ(readAgain(fields[1]), "p decrypted with key");
    EXPECT_EQ(readAgain(fields[2]), "D");
    EXPECT_THAT(log.lines("DEBUG"),
                testing::ElementsAre("DEBUG value of field [side] not found", "DEBUG value of field [side] not found"));
}

// A dotted name means a field of an embedded document, unless a parameter has that very name.
TEST(UnityRequest, FindsADottedNameInsideADocument) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"{'a': {'b': 3}}", "a.b", 3},
        {"{'a.b': 4, 'a': {'b': 3}}", "a.b", 4},
        {"{'a': [7]}", "a.0", 7},
        {"{'x': 1, 'a': {'b': {'c': 8}}}", "a.b.c", 8},
        {"{'a': 5, 'b': 6}", "a.b", 0},
        {"{'a': {'c': 3}}", "a.b", 0},
        {"{}", "a.b", 0},
    };
    for (const auto& [json, name, expected] : cases) {
        const unity_req request(nullptr, doc(json));
        EXPECT_EQ(request.has_param(name), expected != 0) << json;
        const bson::BSONElement found = request.get_param(name);
        EXPECT_EQ(found.missing() ? 0 : found.asInt32(), expected) << json;
    }
}

TEST(UnityAnswer, FuturesFormFollowsTheFunction) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"queryExchange", 0, "{'success': true, 'records_num': 0, 'content': []}"},
        {"queryInvestor", 0, "{'success': true, 'records_num': 0}"},
        {"login", 1, "{'success': true, 'records_num': 1, 'response': {'Flag': 65, 'n': 1}}"},
        {"order", 3, "{'success': true, 'records_num': 3, 'content': {'Flag': 65, 'n': 1}}"},
        {"queryOrder", 2,
         "{'success': true, 'records_num': 2, 'content': [{'Flag': 65, 'n': 1}, {'Flag': 65, 'n': 2}]}"},
    };
    for (const auto& [func, records, wanted] : cases)
        EXPECT_THAT(withRecords(FuturesUnityResp(definition(func)), records).to_bson(), Is(wanted));
}

TEST(UnityAnswer, FuturesFormOfAFailureNeedsNoFunction) {
    FuturesUnityResp failed(nullptr);
    failed.error_no = -1;
    failed.error_info = "未知";
    EXPECT_THAT(failed.to_bson(), Is("{'success': false, 'ErrorID': -1, 'ErrorMsg': '未知'}"));
}

TEST(UnityAnswer, GenericFormListsEveryRecord) {
    EXPECT_THAT(withRecords(unity_resp(), 1).to_bson(),
                Is("{'success': true, 'records_num': 1, 'records': [{'Flag': 'A', 'n': 1}]}"));
}

TEST(UnityAnswer, RefusesAValueTypeThatHasNoBsonForm) {
    auto answer = withRecords(unity_resp(), 1);
    answer.records.front()->values.set("n", 1u);
    EXPECT_THROW(answer.to_bson(), boost::bad_any_cast);
}

TEST(UnityMessage, FuturesFormTakesOneDocumentForEachRecord) {
    EXPECT_THAT(withRecords(FuturesUnityMsg(definition("2"), "u"), 2).to_documents(),
                testing::ElementsAre(Is("{'success': true, 'push_type': 2, 'Flag': 65, 'n': 1}"),
                                     Is("{'success': true, 'push_type': 2, 'Flag': 65, 'n': 2}")));
    EXPECT_THAT(FuturesUnityMsg(definition("5"), "u").to_documents(),
                testing::ElementsAre(Is("{'success': true, 'push_type': 5}")));
}

} // namespace
} // namespace test
