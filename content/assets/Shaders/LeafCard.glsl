// A card of leaves that its tree moves. It has one tint, since one taken from its place would flicker as it sways.

#include "Include/Leaves"

#property color _Color "#FFFFFF"

#ifdef VERTEX
vec3 Moved(vec3 world) {
    vTint = _Color.rgb;
    return world;
}
#else
void main() {
    OutputLeaves(normalize(vNormal));
}
#endif
