#pragma once

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <string>

#include "Common/Secrets.h"
#include "Protocol/TypeCode.h"

namespace broker {

/// One field of a counter function, owned by that function. It never changes, so any thread may read it.
class platform_field {
public:
    platform_field(std::string name, std::string description, std::string type, bool required, boost::any default_value)
        : name(std::move(name)),
          description(std::move(description)),
          type(std::move(type)),
          required(required),
          default_value(std::move(default_value)) {}
    virtual ~platform_field() = default;

    virtual bool is_decimal() const = 0;
    /// Whether log lines must not show the field's value.
    virtual bool is_hidden() const { return isSecret(name); }

    const std::string name;
    const std::string description;
    const std::string type;
    const bool required;
    const boost::any default_value;
};

using PlatformFieldPtr = boost::shared_ptr<platform_field>;

} // namespace broker
