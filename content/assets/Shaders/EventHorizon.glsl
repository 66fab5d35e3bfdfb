// The black hole itself: black where it faces the eye, and a rim of bent light, in the colour that it is tinted.

#include "Include/Common"

#property color _TintColor "#FF9040"

#ifdef FRAGMENT
void main() {
    float facing = saturate(dot(normalize(vNormal), normalize(uEye.xyz - vWorld)));
    float rim = pow(1.0 - facing, 5.0);
    OutputFlat(vec4(_TintColor.rgb * rim * 2.5, 1.0));
}
#endif
