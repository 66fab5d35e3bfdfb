// Lines of light in the black hole's test scene, in the colour that the hole tints them as the car nears it.

#include "Include/Common"

#property color _TintColor "#4068FF"

#ifdef FRAGMENT
void main() {
    OutputFlat(vec4(_TintColor.rgb * vColor.rgb, 1.0));
}
#endif
