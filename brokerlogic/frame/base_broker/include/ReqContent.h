#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Protocol/platform_field.h"
#include "bson/BSONObjBuilder.h"

namespace broker {

/// What a log text does with a field that reports itself hidden.
enum class HiddenFields { LeftOut, Masked };

/// The field values of one counter call, all as text. Owned by its request, and used by one thread at a time.
class IReqContent {
public:
    virtual ~IReqContent() = default;

    /// Adds the field, or replaces it.
    virtual void add_param(const PlatformFieldPtr& field, const std::string& value) = 0;
    /// The empty text for a field that was not added.
    virtual std::string get_value(const std::string& name) const = 0;
    /// Ignores a field that was not added.
    virtual void set_value(const std::string& name, const std::string& value) = 0;
    /// Appends the "param" array.
    virtual void encode(bson::BSONObjBuilder& builder) const = 0;
    virtual std::string to_string(HiddenFields hidden) const = 0;
};

/// Keeps the fields in name order, and sends those that have a value.
class CommonReqContent : public IReqContent {
public:
    CommonReqContent();

    void add_param(const PlatformFieldPtr& field, const std::string& value) override;
    std::string get_value(const std::string& name) const override;
    void set_value(const std::string& name, const std::string& value) override;
    void encode(bson::BSONObjBuilder& builder) const override;
    std::string to_string(HiddenFields hidden) const override;

protected:
    struct Param {
        PlatformFieldPtr field;
        std::string value;
    };

    static void encode_param(bson::BSONObjBuilder& element, const platform_field& field, const std::string& value);

    struct Named {
        std::string_view name; ///< of the field definition
        std::uint32_t position;
    };

    /// Where the field of that name is in `byName_`, or would be.
    std::vector<Named>::const_iterator place_of(std::string_view name) const;
    /// Where the field of that name is in `params_`, if it was added.
    std::optional<std::uint32_t> position_of(std::string_view name) const;

    /// The fields in the order they came, and where each is in the order of the names.
    std::vector<Param> params_;
    std::vector<Named> byName_;
};

} // namespace broker
