/*
 * Parses the file on load, but builds the tree only when Root is first called.
 */
#include "engine/assets/template.h"

#include "engine/assets/tree_builder.h"

namespace marvek {

Asset<Template> Template::FromFile(const ResourceFile& file) {
    auto loaded = std::make_shared<Template>();
    loaded->source_ = file.ParseJson();
    return loaded;
}

const Object& Template::Root() {
    // If the build throws, root_ stays null and the next call tries again.
    if (!root_) root_ = BuildTree(Json::Object({{"template", Path()}}));
    return *root_;
}

}  // namespace marvek
