#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Protocol/platform_field.h"
#include "bson/BSONObjBuilder.h"

namespace broker {

/// What a log text does with a field that reports itself hidden.
enum class HiddenFields { LeftOut, Masked };

/// A field's name, and where the field is among those of its call in the order they were added.
struct FieldPlace {
    std::string_view name; ///< of a field definition that outlives the place
    std::uint32_t position;
};

/// The fields of a counter function in name order, for calls that add them in the function's order. Made once for the
/// function; any thread may read it.
struct FieldOrder {
    std::vector<FieldPlace> byName;
    std::vector<PlatformFieldPtr> fields; ///< in the function's order; they hold the names
    std::vector<bson::BSONObj> heads; ///< of the fields, in the same order, as CommonReqContent::head_of writes them
};

using FieldOrderPtr = boost::shared_ptr<const FieldOrder>;

/// The field values of one counter call, all as text. Owned by its request, and used by one thread at a time.
class IReqContent {
public:
    virtual ~IReqContent() = default;

    /// Adds the field, or replaces it.
    virtual void add_param(const PlatformFieldPtr& field, const std::string& value) = 0;
    /// Whether the fields may come in this order, each once, through `append_param`: only while there are none.
    virtual bool lay_out(FieldOrderPtr order) = 0;
    /// Adds the next field of the order that `lay_out` fixed.
    virtual void append_param(std::string&& value) = 0;
    /// The empty text for a field that was not added.
    virtual std::string get_value(const std::string& name) const = 0;
    /// Ignores a field that was not added.
    virtual void set_value(const std::string& name, const std::string& value) = 0;
    /// Appends the "param" array.
    virtual void encode(bson::BSONObjBuilder& builder) const = 0;
    /// About how many bytes `encode` appends, so that the call's document is given its room at once.
    virtual std::size_t size_hint() const = 0;
    virtual std::string to_string(HiddenFields hidden) const = 0;
};

/// Keeps the fields in name order, and sends those that have a value.
class CommonReqContent : public IReqContent {
public:
    void add_param(const PlatformFieldPtr& field, const std::string& value) override;
    bool lay_out(FieldOrderPtr order) override;
    void append_param(std::string&& value) override;
    std::string get_value(const std::string& name) const override;
    void set_value(const std::string& name, const std::string& value) override;
    void encode(bson::BSONObjBuilder& builder) const override;
    std::size_t size_hint() const override;
    std::string to_string(HiddenFields hidden) const override;

    /// Each field's name and type, with which its item of the "param" array begins: written once for a fixed order,
    /// side by side in one buffer, and copied into each call.
    static std::vector<bson::BSONObj> heads_of(const std::vector<PlatformFieldPtr>& fields);

protected:
    struct Param {
        Param(const platform_field* field, std::string&& value) : field(field), value(std::move(value)) {}

        const platform_field* field; ///< held by the fixed order or by `owned_`
        std::string value;
    };

    /// The item of the field at that position in `params_`, with `value` as the value that the counter gets.
    void encode_param(bson::BSONObjBuilder& element, std::uint32_t position, const std::string& value) const;

    /// The places of the fields added so far, in name order: the fixed order's once all its fields are in, else
    /// `scratch` filled with them.
    const std::vector<FieldPlace>& places(std::vector<FieldPlace>& scratch) const;

    /// Where the field of that name is in `params_`, if it was added.
    std::optional<std::uint32_t> position_of(std::string_view name) const;

    /// As many as most counter calls have, held in the content itself.
    static constexpr std::size_t USUAL_FIELDS = 20;

    /// The fields in the order they came.
    boost::container::small_vector<Param, USUAL_FIELDS> params_;

private:
    /// Where the field of that name is in `byName_`, or would be.
    std::vector<FieldPlace>::const_iterator place_of(std::string_view name) const;
    /// Keeps the order of the names itself from now on, for a field that the fixed order did not foresee.
    void leave_fixed_order();

    FieldOrderPtr order_;            ///< set while the fields come in a fixed order
    std::vector<FieldPlace> byName_; ///< else the order of the names
    /// The definitions of the fields added one by one, and those of a fixed order that was left.
    std::vector<PlatformFieldPtr> owned_;
};

} // namespace broker
