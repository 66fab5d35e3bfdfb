// Feeds a content type (the first line) and a body (the rest) to the multipart readers.
#include <cstddef>
#include <cstdint>

#include "multipart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view type = input.substr(0, lineEnd);
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    marvek::account::FormProblem problem;
    if (const auto boundary = marvek::account::BoundaryOf(type)) {
        if (const auto form = marvek::account::ReadMultipart(body, *boundary, problem))
            (void)form->FindFile("fileUpload");
    }
    return 0;
}
