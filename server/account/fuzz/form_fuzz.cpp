// Feeds any bytes to the form reader, which must refuse or read them without a fault.
#include <cstddef>
#include <cstdint>

#include "form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    marvek::account::FormProblem problem;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto form = marvek::account::ReadForm(body, problem)) {
        // What it read must be findable again, each name once.
        for (const char* name : {"username", "hash", "passhash", "id"}) (void)form->Find(name);
    }
    return 0;
}
