// The shader of most things: paint, plastic, metal, glass, ground and leaves.

#if !defined(HAS_Smoothness) && !defined(HAS_Metallic)
#define MATTE
#endif
#include "Include/Standard"

#ifdef FRAGMENT
void main() {
    Output(Shade(StandardSurface()));
}
#endif
