#include <boost/make_shared.hpp>

#include "Futures/FuturesUnityPacket.h"
#include "ProtocolConverter.h"
#include "ToyBroker.h"
#include "support/Documents.h"
#include "support/LogCapture.h"
#include "support/Records.h"

// A made-up counter function "place" with a field of every kind of source, and two that lack something.
namespace test {
namespace {

using namespace broker;

const uni_field ASKED[] = {{"Side", "", UNI_CHAR, UNI_OPTIONAL},
                           {"Price", "", UNI_DOUBLE, UNI_OPTIONAL},
                           {"machineInfo", "", UNI_STRING, UNI_OPTIONAL},
                           {"Ref", "", UNI_STRING, UNI_REQUIRED}};
const uni_field ANSWERED[] = {{"Num", "", UNI_INT, false},        {"Flag", "", UNI_BOOL, false},
                              {"Letter", "", UNI_CHAR, false},    {"Text", "", UNI_STRING, false},
                              {"Side", "", UNI_CHAR, false, 'N'}, {"Count", "", UNI_INT, false},
                              {"Hooked", "", UNI_INT, false},     {"Broken", "", UNI_STRING, false, std::string("d")}};
const uni_func FUNCS[] = {{"place", ASKED, ANSWERED, true}, {"peek", {}, ANSWERED, true}, {"9", {}, ANSWERED, false}};

const FieldMatchUnit PLACE_SENT[] = {{"bs", "Side", TRANSLATED},
                                     {"price", "Price"},
                                     {"op", "machineInfo"},
                                     {"ref", "Ref"},
                                     {"code"},
                                     {"count"},
                                     {"pos"}};
const FieldMatchUnit PEEK_SENT[] = {{"count"}};
const FieldMatchUnit READ[] = {{"Num", "num"},
                               {"Flag", "flag"},
                               {"Letter", "letter"},
                               {"Text", "text"},
                               {"Side", "bs", TRANSLATED},
                               {"Count", "count"},
                               {"Hooked"},
                               {"Broken"}};
enum { PLACE = 1, PEEK, LACKING };
const FuncMatchUnit MATCHES[] = {
    {"place", int{PLACE}, PLACE_SENT, READ},
    {"peek", int{PEEK}, PEEK_SENT, READ},
    {"peek", int{LACKING}, PEEK_SENT, READ},
};

const utils::SwapValuePair TO_COUNTER[] = {{'B', std::string("1")}};
const utils::SwapValuePair FROM_COUNTER[] = {{std::string("1"), 'B'}};
const utils::SwapMapDef MAPS[] = {{"Side", "bs", TO_COUNTER}, {"bs", "Side", FROM_COUNTER}};

PlatformFieldPtr field(const char* name, const char* type, bool required = false) {
    return boost::make_shared<toy::Field>(name, type, required);
}

struct Protocol : platform_protocol {
    void init_trace_info() override {
        trace_info_ = {"pos", "count", 100};
        const auto place = boost::make_shared<platform_func>();
        place->func_no = int{PLACE};
        place->req_fields = {field("bs", "C1"),         field("price", "N12.3"), field("op", "C255"),
                             field("ref", "C32", true), field("code", "C1"),     field("count", "N8"),
                             field("pos", "C20")};
        place->resp_fields = {field("num", "N8"),   field("flag", "C1"), field("letter", "C3"),
                              field("text", "C20"), field("bs", "C1"),   field("count", "N8")};
        add_func(place);
        const auto peek = boost::make_shared<platform_func>(*place);
        peek->func_no = int{PEEK};
        peek->req_fields = {field("count", "N8")};
        add_func(peek);
        const auto lacking = boost::make_shared<platform_func>(*peek);
        lacking->func_no = int{LACKING};
        lacking->req_fields = {field("count", "N8"), field("lost", "C8")};
        add_func(lacking);
    }
};

/// Gives "Hooked" a value from those that it finds before it, fails on "Broken", and remembers what it was asked for.
/// A counter's text "no form" becomes a value that cannot be written, and "unreadable" fails its record.
struct Converter : ProtocolConverter {
    Converter() {
        set_machine_info_format("IPx%");
        init(50);
    }

    boost::shared_ptr<UniformProtocol> create_uniform_protocol() const override {
        return boost::make_shared<UniformProtocol>(FUNCS, std::size(FUNCS));
    }
    boost::shared_ptr<platform_protocol> create_protocol() const override { return boost::make_shared<Protocol>(); }
    boost::shared_ptr<FuncMatcher> create_func_matcher() const override {
        return boost::make_shared<FuncMatcher>(MATCHES);
    }
    boost::shared_ptr<utils::SwapMap> create_swap_map() const override {
        return boost::make_shared<utils::SwapMap>(MAPS, std::size(MAPS));
    }
    void fill_unity_field(FieldValue& value, const uni_func&, const PlatformFuncPtr&, const uni_field& field,
                          const RecordPtr&, const UnityRecordPtr& target, const PacketPtr&) const override {
        asked.push_back(field.name);
        if (field.name == "Hooked")
            value = valueOf(target->values, "Num").asInt() + valueOf(target->values, "Count").asInt() + 7;
        if (field.name == "Broken")
            throw ErrorPair(1, "hook");
    }
    void post_fill_unity_field(FieldValue&, const uni_func&, const PlatformFuncPtr&, const uni_field&, const RecordPtr&,
                               const UnityRecordPtr&) const override {}
    void adjust_unity_value(FieldValue& value, const uni_func&, const uni_field&) const override {
        if (value.is(FieldValue::Kind::Text))
            converted.push_back(value.asText());
        if (value.is(FieldValue::Kind::Text) && value.asText() == "no form")
            value = 1u;
        if (value.is(FieldValue::Kind::Text) && value.asText() == "unreadable")
            throw std::string("unreadable");
    }

    mutable std::vector<std::string> asked;
    mutable std::vector<std::string> converted; ///< the counter's texts
};

class Conversion : public testing::Test {
protected:
    const LogCapture log{"DEBUG"};
    Converter converter;
    const SessionPtr session = [] {
        const auto named = boost::make_shared<toy::NamedSession>();
        named->init(doc("{'userName': 'u'}"));
        return named;
    }();

    PacketPtr packet(const std::string& func, int funcNo, const std::string& params) const {
        const auto request =
            boost::make_shared<BaseReq>(boost::make_shared<CommonReqContent>(), 1, nullptr, session, func);
        request->unityReq = boost::make_shared<unity_req>(converter.get_uniform_protocol().getFunc(func), doc(params));
        request->platformFunc = converter.get_protocol().get_func(funcNo);
        request->funcMatch = converter.get_func_matcher().getFuncMatch(func, funcNo);
        const auto made = boost::make_shared<Packet>(session);
        made->request = request;
        made->response = boost::make_shared<BaseResp>();
        return made;
    }

    /// The content as one document of texts; or the failure's code and text.
    bson::BSONObj sent(const std::string& func, int funcNo, const std::string& params) const {
        const PacketPtr made = packet(func, funcNo, params);
        bson::BSONObjBuilder values;
        try {
            converter.convert_request(made);
        } catch (const ErrorPair& failure) {
            return values.append("code", failure.first).append("text", failure.second).obj();
        }
        for (const auto* name : {"bs", "price", "op", "ref", "code", "count", "pos"})
            if (made->request->platformFunc->has_req_field(name))
                values.append(name, made->request->content->get_value(name));
        return values.obj();
    }
};

TEST_F(Conversion, RequestFieldsTakeTheirSourcesInTurn) {
    const std::string ref = "'Ref': 'r', ";
    const std::pair<std::string, std::string> cases[] = {
        {ref + "'Side': 'B', 'Price': 10.0, 'machineInfo': '1.2.3.4:80|m', 'code': 49, 'count': 5000",
         "{'bs': '1', 'price': '10.000', 'op': '1.2.3.4', 'ref': 'r', 'code': '1', 'count': '50', 'pos': ''}"},
        // A value without a pair, and a price under its counter name, fall to the next source; an absent machine
        // information still takes the format's fallback.
        {ref + "'Side': 'S', 'bs': '83', 'price': '3.14159', 'code': '50', 'count': 20",
         "{'bs': 'S', 'price': '3.142', 'op': 'x', 'code': '2', 'count': '20'}"},
        {ref + "'Price': 3.14159", "{'bs': '', 'price': '3.142'}"},
        {ref + "'code': 'A'",
         "{'code': 1003, 'text': 'convert request error, cast value of field [code] error, func: "
         "place, user: u'}"},
        {"'ref': ''",
         "{'code': 1003, 'text': 'convert request error, none value of field [ref] from [Ref], func: place, user: "
         "u'}"},
    };
    for (const auto& [params, wanted] : cases)
        EXPECT_THAT(sent("place", PLACE, "{" + params + "}"), Has(wanted)) << params;
    EXPECT_THAT(log.lines("1.2.3.4"), testing::ElementsAre("INFO unchange machineInfo masge:1.2.3.4:80|m",
                                                           "INFO changed machineInfo masge:1.2.3.4"));
    EXPECT_THAT(log.lines("DEBUG"), testing::Contains("DEBUG std::exception, value of required unity field [Ref] not "
                                                      "found"));
}

TEST_F(Conversion, MachineInformationThatCannotTakeTheLayoutFailsTheRequest) {
    converter.set_machine_info_format("IPx%,%MAC:");
    EXPECT_THAT(sent("place", PLACE, "{'Ref': 'r', 'machineInfo': '1.2.3.4|00-1A'}"),
                Is("{'code': 1003, 'text': 'convert request error, value of unity field [machineInfo] cannot be laid "
                   "out as [IPx%,%MAC:]: a MAC address of 12 digits is wanted, not [00-1A], func: place, user: u'}"));
    EXPECT_THAT(sent("place", PLACE, "{'Ref': 'r', 'machineInfo': '1.2.3.4|00-1A-2B-3C-4D-5E'}"),
                Has("{'op': '1.2.3.4,00:1A:2B:3C:4D:5E'}"));
}

TEST_F(Conversion, CountOfAFunctionThatCannotPageIsNotCapped) {
    EXPECT_THAT(sent("peek", PEEK, "{'count': 5000}"), Is("{'count': '5000'}"));
}

TEST_F(Conversion, RequestFieldWithoutAMatchFailsTheRequest) {
    EXPECT_THAT(sent("peek", LACKING, "{}"),
                Is("{'code': 1003, 'text': 'convert request error, [peek - lost] field match not found, func: peek, "
                   "user: u'}"));
}

TEST_F(Conversion, AnswerRecordsHaveEveryFieldFromTheCounterTheHooksOrTheDefault) {
    const PacketPtr made = packet("place", PLACE, "{}");
    made->response->records = {
        boost::make_shared<toy::Record>(
            doc("{'num': '12abc', 'flag': '0', 'letter': 'xyz', 'text': '', 'bs': '9', 'count': ''}")),
        boost::make_shared<toy::Record>(doc("{'num': 3.0, 'flag': 'y', 'letter': 'b', 'text': 't', 'bs': '1'}"))};
    const auto answer = boost::make_shared<unity_resp>();
    converter.convert_response(answer, made);

    EXPECT_THAT(answer->to_bson(), Is("{'success': true, 'records_num': 2, 'records': ["
                                      "{'Broken': 'd', 'Count': 0, 'Flag': false, 'Hooked': 19, 'Letter': 'x',"
                                      " 'Num': 12, 'Side': 'N', 'Text': ''},"
                                      "{'Broken': 'd', 'Count': 0, 'Flag': true, 'Hooked': 10, 'Letter': 'b',"
                                      " 'Num': 3, 'Side': 'B', 'Text': 't'}]}"));
    EXPECT_THAT(converter.asked,
                testing::ElementsAre("Side", "Count", "Hooked", "Broken", "Count", "Hooked", "Broken"));
    EXPECT_THAT(log.lines("swap value pair"), testing::ElementsAre("DEBUG swap value pair [bs-Side] not found"));
    EXPECT_THAT(log.lines("[place|Broken]"),
                testing::Contains("ERROR failed to translate the value of field [place|Broken], error: hook"));
}

TEST_F(Conversion, RecordThatCannotBeConvertedFailsTheAnswerBeforeOneThatCannotBeWritten) {
    const std::string unconverted = "failed to convert resp, unreadable, func: place, user: u";
    // The answer's form, the counter's texts, the failure, and how many of the texts were converted.
    const std::tuple<const char*, std::vector<std::string>, std::string, std::size_t> cases[] = {
        {"list", {"no form", "unreadable"}, unconverted, 2},
        {"list", {"unreadable", "no form"}, unconverted, 1},
        {"list", {"no form", "t"}, "boost::bad_any_cast", 2},
        {"first", {"no form", "unreadable"}, unconverted, 2},
        {"first", {"t", "unreadable"}, unconverted, 2},
        {"first", {"no form", "t"}, "boost::bad_any_cast", 2},
        {"first", {"t", "no form"}, "", 2},
    };
    for (const auto& [form, texts, wanted, convertedCount] : cases) {
        const PacketPtr made = packet("place", PLACE, "{}");
        for (const std::string& text : texts)
            made->response->records.push_back(
                boost::make_shared<toy::Record>(bson::BSONObjBuilder().append("text", text).obj()));
        const UnityRespPtr answer = form == std::string("list")
                                        ? boost::make_shared<unity_resp>()
                                        : boost::make_shared<futures::FuturesUnityResp>(&FUNCS[2]);
        converter.converted.clear();
        converter.convert_response(answer, made);
        std::string failure;
        try {
            answer->to_bson();
        } catch (const std::string& text) {
            failure = text;
        } catch (const boost::bad_any_cast&) {
            failure = "boost::bad_any_cast";
        }
        EXPECT_EQ(failure, wanted) << form << " " << texts[0] << ", " << texts[1];
        EXPECT_EQ(converter.converted,
                  std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(convertedCount)))
            << form << " " << texts[0] << ", " << texts[1];
    }
}

TEST_F(Conversion, CounterErrorIsAnsweredAsItCame) {
    const PacketPtr made = packet("place", PLACE, "{}");
    made->response->setCounterError(20, "no");
    made->response->records = {boost::make_shared<toy::Record>(doc("{'num': 1}"))};
    const auto answer = boost::make_shared<unity_resp>();
    converter.convert_response(answer, made);
    EXPECT_THAT(answer->to_bson(), Is("{'success': false, 'error_no': 20, 'error_info': 'no'}"));
}

TEST_F(Conversion, PushWithoutAFunctionMatchIsRefused) {
    const auto push = boost::make_shared<toy::Message>();
    push->decode(doc("{'func_id': 1, 'account': 'u', 'records': [{'num': 1}]}"));
    EXPECT_THAT([&] { converter.convert_msg(boost::make_shared<unity_msg>(&FUNCS[2], "u"), push); },
                testing::ThrowsMessage<std::runtime_error>("[9] function match not found for P[1]"));
}

} // namespace
} // namespace test
