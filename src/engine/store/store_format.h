#pragma once

#include "engine/store/store.h"

/// A store's values as bytes: for each, the key, the index of its type and the value. Not JSON, since a value must
/// come back exactly, be it NaN or a text that is not UTF-8.
namespace marvek {

std::string EncodeValues(const Store::Values& values);

/// Reads as far as the bytes make sense, and leaves out what a store does not keep.
Store::Values DecodeValues(std::string_view bytes);

}  // namespace marvek
