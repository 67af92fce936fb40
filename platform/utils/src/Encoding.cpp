#include "utils/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace utils {
namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

/// One iconv descriptor. It has state, so each thread keeps its own.
class Converter {
public:
    Converter(const char* from, const char* to, const char* replacement)
        : descriptor_(iconv_open(to, from)), replacement_(replacement) {
        if (reinterpret_cast<std::intptr_t>(descriptor_) == -1)
            throw std::system_error(errno, std::generic_category(), std::string("no converter for ") + from);
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(const std::string& text) {
        std::string result;
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char chunk[1024];
            char* out = chunk;
            std::size_t outLeft = sizeof chunk;
            const bool stuck = iconv(descriptor_, &in, &inLeft, &out, &outLeft) == std::size_t(-1) && errno != E2BIG;
            result.append(chunk, out);
            if (stuck && inLeft > 0) {
                result += replacement_;
                ++in;
                --inLeft;
            }
        }
        return result;
    }

private:
    iconv_t descriptor_;
    const char* replacement_;
};

} // namespace

std::string gbk2utf8(const std::string& text) {
    if (isAscii(text))
        return text;
    thread_local Converter converter("GBK", "UTF-8", "\uFFFD");
    return converter.convert(text);
}

std::string utf82gbk(const std::string& text) {
    if (isAscii(text))
        return text;
    thread_local Converter converter("UTF-8", "GBK", "?");
    return converter.convert(text);
}

} // namespace utils
