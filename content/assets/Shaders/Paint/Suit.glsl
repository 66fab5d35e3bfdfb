// The driver's cloth, whose nap catches the light at its edges.

#label "Quorlane/Racer"
#define MATTE
#include "Include/Lighting"

#property color _Color "#FFFFFF"

#ifdef FRAGMENT
void main() {
    Surface surface = PlainSurface(vec4(_Color.rgb * vColor.rgb, 1.0));
    float edge = pow(1.0 - saturate(dot(surface.normal, ToEye())), 3.0);
    surface.albedo += (surface.albedo + 0.08) * edge * 0.7;
    Output(Shade(surface));
}
#endif
