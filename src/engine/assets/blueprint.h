#pragma once

#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace marvek {

/// An object as data describes it, with its templates, parameters, styles and overrides worked in.
struct Blueprint {
    /// Throws a `DataError` on bad data.
    static Blueprint Read(Json json);

    Json properties = Json::Object();  ///< name, tag, layer, active, position, rotation and scale, as far as given
    Json components = Json::Object();  ///< by type: the fields of one component, or a list of such
    std::vector<Blueprint> children;
    std::vector<std::string_view> rootOf;  ///< the template files whose "~" means this object
};

}  // namespace marvek
