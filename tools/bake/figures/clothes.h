#pragma once

#include "bake/figures/body.h"

/// Garments, from their rows of the table. Each brings along the skin that it leaves bare, so nothing shows through.
namespace marvek::figures {

Shape MakeTop(const Body& body, const Json& garment);
Shape MakeBottom(const Body& body, const Json& garment);
Shape MakeShoes(const Body& body, const Json& garment);

/// Both hands, gloved or bare.
Shape MakeGloves(const Body& body, const Json& garment);

}  // namespace marvek::figures
