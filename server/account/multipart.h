#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"

namespace marvek::account {

/// A part of a multipart form that came with a file name.
struct FilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct Multipart {
    Form fields;  ///< the parts without a file name
    std::vector<FilePart> files;

    const FilePart* FindFile(std::string_view name) const;
};

struct MultipartLimits {
    std::size_t maxBytes = 4 << 20;  ///< of the whole body
    std::size_t maxParts = 8;
    std::size_t maxHeaderBytes = 1 << 10;  ///< of one part's headers together
    FormLimits fields;                     ///< for the text parts
};

/// The boundary of a "multipart/form-data" content type; empty when the type is another or the boundary is not one
/// of 1 to 70 characters.
std::optional<std::string> BoundaryOf(std::string_view contentType);

/// Reads a multipart form body strictly: it starts with the first delimiter and ends with the last, every part has a
/// form-data disposition with a name, and no part, header or field passes the limits. Text parts must be UTF-8.
std::optional<Multipart> ReadMultipart(std::string_view body, std::string_view boundary, FormProblem& problem,
                                       const MultipartLimits& limits = {});

}  // namespace marvek::account
