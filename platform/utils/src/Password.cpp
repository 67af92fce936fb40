#include "utils/Password.h"

namespace utils {

std::string decryptPassword(const std::string& /*key*/, const std::string& text) {
    return text;
}

} // namespace utils
