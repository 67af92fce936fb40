#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>
#include <optional>
#include <vector>

#include "Common/Errors.h"
#include "Common/HostValue.h"
#include "FieldValues.h"
#include "Protocol/uni_func.h"
#include "bson/BSONObjBuilder.h"

namespace broker {

/// A host request, read field by field as its function defines them. Shared by the request's packets; once they are
/// made it never changes, so any thread may read it.
/// Its parameters are indexed once, and it writes DEBUG lines when DEBUG was on as it was made.
class unity_req {
public:
    unity_req(const uni_func* func, bson::BSONObj params);
    virtual ~unity_req() = default;

    /// The field's value, else its default, else no value. `key` decrypts a password field.
    /// Throws a std::exception for a required field that is absent and for a value that cannot be read.
    boost::any get_val(const bson::BSONObj& from, const uni_field& field, const std::string& key) const;
    /// The same without throwing: what get_val would throw is left in `failure`, and there is no value.
    boost::any get_val(const bson::BSONObj& from, const uni_field& field, const std::string& key,
                       std::optional<Failure>& failure) const;
    /// The same into a typed slot, with no heap holder.
    void get_val(HostValue& out, const bson::BSONObj& from, const uni_field& field, const std::string& key,
                 std::optional<Failure>& failure) const;
    /// The same of the parameter of the field's name, which the caller found already (missing when there is none).
    virtual void get_val(HostValue& out, const bson::BSONElement& given, const uni_field& field, const std::string& key,
                         std::optional<Failure>& failure) const;
    boost::any& get_val_by_name(boost::any& out, const std::string& name, const std::string& key) const;
    /// The same without throwing; a field that the function lacks is a failure too.
    boost::any find_val_by_name(const std::string& name, const std::string& key, std::optional<Failure>& failure) const;
    /// A field of the function's own, as `keep` kept it, else as get_val reads it of the parameters into `scratch`.
    const HostValue& read(HostValue& scratch, const uni_field& field, const std::string& key,
                          std::optional<Failure>& failure) const;
    /// The same, throwing what get_val throws.
    const HostValue& read(HostValue& scratch, const uni_field& field, const std::string& key) const;
    /// As the first, of the parameter of the field's name, which the caller found already.
    const HostValue& read(HostValue& scratch, const uni_field& field, const bson::BSONElement& given,
                          const std::string& key, std::optional<Failure>& failure) const;
    /// Keeps what get_val read of a field that the host gave, for the readings that follow. Only by the thread that
    /// made the request, before its packets are made. A password is not kept: it reads by its key.
    void keep(const uni_field& field, HostValue&& value) const;

    /// As params.getFieldDotted, without a walk through the parameters.
    bson::BSONElement get_param(const std::string& name) const;
    bool has_param(const std::string& name) const;
    /// Whether the host gave the parameter a value: it is neither absent, null nor the empty text.
    bool is_given(const std::string& name) const;
    /// Every parameter, in the order in which the host gave them.
    const std::vector<bson::BSONElement>& param_fields() const { return fields_; }

    const bson::BSONObj params;
    const uni_func* const func;

protected:
    enum class CharacterForm { Text, Code };

    /// The value that the host gave, read as the field's type. Empty when it gave none that counts; then, if DEBUG
    /// lines are written, `skipped` holds the text of the reading's failure, which each form logs as its own. An
    /// unreadable value leaves its failure in `unreadable`.
    void read_given(HostValue& out, const bson::BSONElement& element, const uni_field& field, const std::string& key,
                    CharacterForm characters, std::optional<std::string>& skipped,
                    std::optional<Failure>& unreadable) const;
    static std::string required_but_absent(const uni_field& field);
    bool logs_debug() const { return logs_debug_; }

private:
    bson::BSONElement find(const bson::BSONObj& from, const std::string& name) const;
    /// The parameter of that very name, or null.
    const bson::BSONElement* field(const std::string& name) const;
    /// What `keep` kept of the field, or null.
    const HostValue* kept(const uni_field& field) const;

    struct Kept {
        Kept(const uni_field* field, HostValue&& value) : field(field), value(std::move(value)) {}

        const uni_field* field;
        HostValue value;
    };

    /// As many as a request's check reads.
    static constexpr std::size_t USUAL_KEPT = 8;

    const std::vector<bson::BSONElement> fields_; ///< of `params`, walked once
    /// A bit for each parameter by its name, so that most names that are no parameter's are told without a search.
    const std::uint64_t nameBits_;
    /// A parameter holds a document, so that a dotted name may lead into it; without one, no dotted name does.
    const bool nested_;
    const bool logs_debug_;
    mutable boost::container::small_vector<Kept, USUAL_KEPT> kept_; ///< written only by `keep`
};

/// One record of an answer or push message, owned by it and used by one thread at a time.
/// Its texts are already as the host is to get them.
class unity_record {
public:
    virtual ~unity_record() = default;

    bson::BSONObj to_bson() const;
    void append_fields(bson::BSONObjBuilder& builder) const;
    /// Throws boost::bad_any_cast for a value that has no BSON form.
    void append_field(bson::BSONObjBuilder& builder, const std::string& name, const FieldValues::View& value) const;
    virtual void append_char(bson::BSONObjBuilder& builder, const std::string& name, char value) const;

    FieldValues values;
};

using UnityRecordPtr = boost::shared_ptr<unity_record>;
using UnityRecords = std::vector<UnityRecordPtr>;

void append_record_array(bson::BSONObjBuilder& builder, std::string_view name, const UnityRecords& records);
/// Appends "records_num" and "records".
void append_unity_records(bson::BSONObjBuilder& builder, const UnityRecords& records);

/// Records that their answer makes one at a time as it is written, each into the same record, so that a long answer is
/// never held twice over, as the counter gave it and as the host is to get it. Owned by that answer, and used by the
/// thread that writes it.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual std::size_t size() const = 0;
    /// Fills `record`, which has no values, as the next record; false when every record has been made. Each record is
    /// made once. Throws what makes the answer fail.
    virtual bool make_next(const UnityRecordPtr& record) = 0;
};

using RecordSourcePtr = boost::shared_ptr<RecordSource>;
/// Most answers have one.
using RecordSources = boost::container::small_vector<RecordSourcePtr, 1>;

/// The answer to one host request. Made by the broker, and used by one thread at a time.
/// It is written once: the records of its sources are made as it is written. A record that cannot be made fails the
/// answer before one that cannot be written, as if every record had been made first.
class unity_resp {
public:
    virtual ~unity_resp() = default;

    virtual bson::BSONObj to_bson() const;
    /// A new record of this answer's form, which the caller fills and appends.
    virtual UnityRecordPtr create_record() const;

    /// Of `records` and of the sources.
    std::size_t record_count() const;

    int error_no = 0;
    std::string error_info;
    UnityRecords records;
    /// The records that follow `records`, in order.
    RecordSources sources;

protected:
    /// An array of every record.
    void append_all_records(bson::BSONObjBuilder& builder, std::string_view name) const;
    /// The first record's document. The others are made too, as any of them may fail the answer.
    bson::BSONObj first_record() const;
};

/// One push message for the host. Made by the broker, and used by one thread at a time.
class unity_msg {
public:
    unity_msg(const uni_func* func, std::string name) : name(std::move(name)), func(func) {}
    virtual ~unity_msg() = default;

    virtual bson::BSONObj to_bson() const;
    /// The documents that together carry every record, in order: one notification each.
    virtual std::vector<bson::BSONObj> to_documents() const { return {to_bson()}; }
    virtual UnityRecordPtr create_record() const;

    const std::string name; ///< the account
    const uni_func* const func;
    UnityRecords records;
};

using UnityReqPtr = boost::shared_ptr<unity_req>;
using UnityRespPtr = boost::shared_ptr<unity_resp>;
using UnityMsgPtr = boost::shared_ptr<unity_msg>;

} // namespace broker
